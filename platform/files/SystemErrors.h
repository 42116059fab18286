#pragma once
// The system's reasons for a failed file operation, said in Italian.
// strerror() speaks the locale's language, which on most systems the
// program runs on is English (or C): messages meant for the user take
// their reason from here instead.
#include <QString>

namespace files {

// A short lower-case phrase for errno value err ("permesso negato",
// "troppi file aperti"), to follow a colon in a sentence. An error number
// this list does not know gets the system's own text and its number.
QString errorText(int err);

} // namespace files
