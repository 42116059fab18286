#include "JetHeader.h"

#include "platform/jet/JetFormat.h"

#include "JetBytes.h"
#include "JetText.h"

#include <QTimeZone>
#include <cmath>
#include <cstring>

namespace jet::detail {

namespace {

using namespace jet::format;

} // namespace

QByteArray rc4(const QByteArray &key, const QByteArray &data)
{
    QByteArray out = data;
    format::rc4(reinterpret_cast<const unsigned char *>(key.constData()), std::size_t(key.size()),
                reinterpret_cast<unsigned char *>(out.data()), std::size_t(out.size()));
    return out;
}

double toJetDate(const QDateTime &when)
{
    // Local wall-clock time, as the engine records it.
    const QDateTime local = when.toLocalTime();
    const QDate epoch(1899, 12, 30);
    const double days = double(epoch.daysTo(local.date()));
    const double fraction = local.time().msecsSinceStartOfDay() / 86400000.0;
    return days + fraction;
}

QByteArray buildHeaderPage(const QString &password, double creationDate)
{
    QByteArray page(kPageSize, '\0');
    put32(page, 0, 0x00000100);
    const char signature[] = "Standard Jet DB";
    std::memcpy(page.data() + 4, signature, sizeof signature); // with its NUL
    put32(page, 0x14, 1); // Jet 4

    put16(page, int(kCodePageOffset), 1252);
    put32(page, int(kPageKeyOffset), 0); // 0: the pages are not encrypted
    put16(page, int(kSortOrderOffset), 0x0409); // General, version 0
    uint64_t dateBits;
    std::memcpy(&dateBits, &creationDate, sizeof dateBits);
    for (int i = 0; i < 8; ++i)
        page[kCreationDateOffset + i] = char((dateBits >> (8 * i)) & 0xff);

    // The password in UCS-2, padded with zeros, each byte XORed with the
    // whole-day part of the creation date taken as a 32-bit integer. With
    // no password the stored bytes are the mask alone.
    QByteArray secret = toUcs2(password.left(kMaxPasswordChars));
    secret.resize(qsizetype(kPasswordBytesJet4), '\0');
    const auto mask = passwordMask(creationDate);
    for (std::size_t i = 0; i < kPasswordBytesJet4; ++i)
        page[qsizetype(kPasswordOffset + i)] = char(uint8_t(secret[qsizetype(i)]) ^ mask[i % 4]);

    format::rc4(kHeaderKey, sizeof kHeaderKey,
                reinterpret_cast<unsigned char *>(page.data()) + kScrambledStart, kScrambledJet4);
    return page;
}

} // namespace jet::detail
