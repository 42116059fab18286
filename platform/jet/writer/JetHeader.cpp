#include "JetHeader.h"

#include "JetBytes.h"
#include "JetText.h"

#include <QTimeZone>
#include <cmath>
#include <cstring>

namespace jet::detail {

namespace {

constexpr int kEncryptedStart = 0x18;
constexpr int kEncryptedLength = 128;
constexpr int kCodePageOffset = 0x3c;
constexpr int kDbKeyOffset = 0x3e;
constexpr int kPasswordOffset = 0x42;
constexpr int kPasswordBytes = 40;
constexpr int kSortOrderOffset = 0x6e;
constexpr int kCreationDateOffset = 0x72;

const char kHeaderKey[] = {char(0xc7), char(0xda), char(0x39), char(0x6b)};

} // namespace

QByteArray rc4(const QByteArray &key, const QByteArray &data)
{
    uint8_t s[256];
    for (int i = 0; i < 256; ++i)
        s[i] = uint8_t(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + uint8_t(key[i % key.size()])) & 0xff;
        std::swap(s[i], s[j]);
    }
    QByteArray out = data;
    for (int n = 0, i = 0, j = 0; n < out.size(); ++n) {
        i = (i + 1) & 0xff;
        j = (j + s[i]) & 0xff;
        std::swap(s[i], s[j]);
        out[n] = char(uint8_t(out[n]) ^ s[(s[i] + s[j]) & 0xff]);
    }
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

    put16(page, kCodePageOffset, 1252);
    put32(page, kDbKeyOffset, 0); // 0: the pages are not encrypted
    put16(page, kSortOrderOffset, 0x0409); // General, version 0
    uint64_t dateBits;
    std::memcpy(&dateBits, &creationDate, sizeof dateBits);
    for (int i = 0; i < 8; ++i)
        page[kCreationDateOffset + i] = char((dateBits >> (8 * i)) & 0xff);

    // The password in UCS-2, padded with zeros, each byte XORed with the
    // whole-day part of the creation date taken as a 32-bit integer. With
    // no password the stored bytes are the mask alone.
    QByteArray secret = toUcs2(password.left(kMaxPasswordChars));
    secret.resize(kPasswordBytes, '\0');
    const auto day = int32_t(std::floor(creationDate));
    uint8_t mask[4];
    for (int i = 0; i < 4; ++i)
        mask[i] = uint8_t((uint32_t(day) >> (8 * i)) & 0xff);
    for (int i = 0; i < kPasswordBytes; ++i)
        page[kPasswordOffset + i] = char(uint8_t(secret[i]) ^ mask[i % 4]);

    const QByteArray plain = page.mid(kEncryptedStart, kEncryptedLength);
    const QByteArray sealed = rc4(QByteArray(kHeaderKey, 4), plain);
    page.replace(kEncryptedStart, kEncryptedLength, sealed);
    return page;
}

} // namespace jet::detail
