// libFuzzer target: any bytes through the RTF reader and the text layout.
#include "platform/richtext/PlainText.h"
#include "platform/richtext/RtfReader.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_rtf";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QTextDocument doc;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    richtext::ReadOptions options;
    options.includeHiddenText = size % 2 == 0;
    richtext::readRtf(bytes, &doc, options);
    (void)richtext::plainText(&doc);
    // Lay the document out as the view would.
    doc.setTextWidth(400);
    (void)doc.size();
    return 0;
}
