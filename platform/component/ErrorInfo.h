#pragma once
// What a failed call tells its caller besides the result code: the error
// number in the caller's terms (53 file not found, 76 path not found, 70
// permission denied, ...), the component that raised it and a text for
// the user.
#include <QString>

#include <cstdint>

namespace component {

struct ErrorInfo {
    std::int32_t number = 0;
    QString source;
    QString description;

    bool isSet() const { return number != 0 || !description.isEmpty(); }
    void clear() { *this = ErrorInfo{}; }
};

} // namespace component
