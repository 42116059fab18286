#pragma once
// A 128-bit identifier of classes, interfaces and type libraries, written
// as "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in registration files and on
// the command line. Header-only: host and control libraries share it.
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace component {

struct Guid {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::array<std::uint8_t, 8> data4{};

    friend bool operator==(const Guid &, const Guid &) = default;

    bool isNull() const { return *this == Guid{}; }

    // Upper-case hexadecimal with braces, the form registration files use.
    QString toString() const
    {
        QString text = QStringLiteral("{%1-%2-%3-")
                           .arg(data1, 8, 16, QLatin1Char('0'))
                           .arg(data2, 4, 16, QLatin1Char('0'))
                           .arg(data3, 4, 16, QLatin1Char('0'));
        for (int i = 0; i < 8; ++i) {
            if (i == 2)
                text += QLatin1Char('-');
            text += QStringLiteral("%1").arg(data4[i], 2, 16, QLatin1Char('0'));
        }
        text += QLatin1Char('}');
        return text.toUpper();
    }

    // Accepts the braced form (braces optional, any letter case); anything
    // else yields nothing.
    static std::optional<Guid> parse(QStringView text)
    {
        text = text.trimmed();
        if (text.startsWith(QLatin1Char('{'))) {
            if (!text.endsWith(QLatin1Char('}')))
                return std::nullopt;
            text = text.mid(1, text.size() - 2);
        }
        if (text.size() != 36)
            return std::nullopt;
        static constexpr int dashes[] = {8, 13, 18, 23};
        QString digits;
        for (int i = 0; i < 36; ++i) {
            const QChar c = text[i];
            const bool dashPlace = i == dashes[0] || i == dashes[1] || i == dashes[2] || i == dashes[3];
            if (dashPlace) {
                if (c != QLatin1Char('-'))
                    return std::nullopt;
                continue;
            }
            if (!isHexDigit(c))
                return std::nullopt;
            digits += c;
        }
        Guid g;
        g.data1 = digits.mid(0, 8).toUInt(nullptr, 16);
        g.data2 = static_cast<std::uint16_t>(digits.mid(8, 4).toUInt(nullptr, 16));
        g.data3 = static_cast<std::uint16_t>(digits.mid(12, 4).toUInt(nullptr, 16));
        for (int i = 0; i < 8; ++i)
            g.data4[i] = static_cast<std::uint8_t>(digits.mid(16 + 2 * i, 2).toUInt(nullptr, 16));
        return g;
    }

private:
    static bool isHexDigit(QChar c)
    {
        const char16_t u = c.unicode();
        return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
    }
};

} // namespace component
