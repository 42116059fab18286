#pragma once
// The hosted file utility control instance `File`: created from the
// Scartino library by its class identifier when the plant window is
// created, called late through its dispatch interface. Without the library
// the window works all the same and opening a page does nothing.
#include <QString>
#include <memory>

namespace archive {

class PageOpener {
public:
    PageOpener();
    ~PageOpener();
    PageOpener(const PageOpener &) = delete;
    PageOpener &operator=(const PageOpener &) = delete;

    bool isLoaded() const;
    QString loadError() const { return m_error; }
    // Execute(file): dispatch identifier 0x6003000D, one text argument,
    // no result.
    void Execute(const QString &file);

private:
    struct Instance;
    std::unique_ptr<Instance> m_instance;
    QString m_error;
};

} // namespace archive
