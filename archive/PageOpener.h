#pragma once
// The hosted file utility control that opens a plant's page: created from
// the Scartino library by its class identifier when the plant window is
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
    // Opens the file with the desktop's default application, through the
    // control's Execute member (dispatch identifier 0x6003000D, one text
    // argument, no result).
    void open(const QString &file);

private:
    struct Instance;
    std::unique_ptr<Instance> m_instance;
    QString m_error;
};

} // namespace archive
