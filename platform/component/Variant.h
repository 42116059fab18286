#pragma once
// The value passed to and returned from dispatch calls: empty, text,
// 32-bit integer, or text by reference (the callee may write the caller's
// string, as a by-reference argument allows). Header-only: host and
// control libraries share it.
#include <QString>

#include <cstdint>

namespace component {

enum class VarType : std::uint8_t {
    Empty,
    Text,
    Int32,
    TextRef, // points to a string the caller owns
};

class Variant {
public:
    Variant() = default;
    Variant(const QString &text) : m_type(VarType::Text), m_text(text) {}
    Variant(const char *text) : m_type(VarType::Text), m_text(QString::fromUtf8(text)) {}
    Variant(std::int32_t value) : m_type(VarType::Int32), m_int(value) {}
    // By reference: the callee may write *target; the caller keeps it alive
    // for the duration of the call.
    static Variant byRef(QString *target)
    {
        Variant v;
        v.m_type = VarType::TextRef;
        v.m_ref = target;
        return v;
    }

    VarType type() const { return m_type; }
    bool isEmpty() const { return m_type == VarType::Empty; }
    bool isText() const { return m_type == VarType::Text || m_type == VarType::TextRef; }
    bool isInt() const { return m_type == VarType::Int32; }

    // The text of the value, following a reference; an integer in decimal;
    // empty text for an empty value.
    QString toText() const
    {
        switch (m_type) {
        case VarType::Text:
            return m_text;
        case VarType::TextRef:
            return m_ref ? *m_ref : QString();
        case VarType::Int32:
            return QString::number(m_int);
        case VarType::Empty:
            break;
        }
        return {};
    }

    // The integer of the value; text is accepted when it is a whole decimal
    // number. *ok tells whether the value was usable as an integer.
    std::int32_t toInt(bool *ok = nullptr) const
    {
        bool good = false;
        std::int32_t value = 0;
        switch (m_type) {
        case VarType::Int32:
            good = true;
            value = m_int;
            break;
        case VarType::Empty:
            good = true; // an empty value reads as 0
            break;
        case VarType::Text:
        case VarType::TextRef:
            value = toText().trimmed().toInt(&good);
            break;
        }
        if (ok)
            *ok = good;
        return good ? value : 0;
    }

    QString *textRef() const { return m_type == VarType::TextRef ? m_ref : nullptr; }

    // Writes through a reference; a by-value argument keeps its value.
    bool assignThroughRef(const QString &text) const
    {
        if (m_type != VarType::TextRef || !m_ref)
            return false;
        *m_ref = text;
        return true;
    }

    friend bool operator==(const Variant &a, const Variant &b)
    {
        if (a.m_type != b.m_type)
            return false;
        switch (a.m_type) {
        case VarType::Empty:
            return true;
        case VarType::Text:
            return a.m_text == b.m_text;
        case VarType::Int32:
            return a.m_int == b.m_int;
        case VarType::TextRef:
            return a.m_ref == b.m_ref;
        }
        return false;
    }

private:
    VarType m_type = VarType::Empty;
    QString m_text;
    std::int32_t m_int = 0;
    QString *m_ref = nullptr;
};

} // namespace component
