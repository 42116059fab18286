#pragma once
// Page 0 of a Jet 4 file: the engine signature, the version, the database
// password under its creation-date mask, all behind the fixed RC4 key that
// every Jet reader knows. The pages themselves are left unencrypted.
#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace jet::detail {

// Days since 1899-12-30, the engine's date value.
double toJetDate(const QDateTime &when);

// Password: at most 20 characters, empty for none.
QByteArray buildHeaderPage(const QString &password, double creationDate);

// RC4 with the given key over data (encrypts and decrypts alike).
QByteArray rc4(const QByteArray &key, const QByteArray &data);

constexpr int kMaxPasswordChars = 20;

} // namespace jet::detail
