#pragma once
// Result codes of every call across the component boundary: zero or
// positive is success, negative (high bit set) is failure. The values are
// the customary ones, so a code printed in hexadecimal means what people
// who know dispatch interfaces expect.
#include <cstdint>

namespace component {

using HResult = std::int32_t;

namespace hr {
inline constexpr HResult Ok = 0;
inline constexpr HResult False = 1;                 // success, "no" (e.g. cannot unload yet)
inline constexpr HResult NotImplemented = static_cast<HResult>(0x80004001u);
inline constexpr HResult NoInterface = static_cast<HResult>(0x80004002u);
inline constexpr HResult Pointer = static_cast<HResult>(0x80004003u);     // null pointer passed
inline constexpr HResult Fail = static_cast<HResult>(0x80004005u);
inline constexpr HResult InvalidArg = static_cast<HResult>(0x80070057u);
inline constexpr HResult OutOfMemory = static_cast<HResult>(0x8007000Eu);
inline constexpr HResult NoAggregation = static_cast<HResult>(0x80040110u);
inline constexpr HResult ClassNotAvailable = static_cast<HResult>(0x80040111u);
inline constexpr HResult ClassNotRegistered = static_cast<HResult>(0x80040154u);
inline constexpr HResult LibraryNotLoaded = static_cast<HResult>(0x8007007Eu); // module not found
inline constexpr HResult RegistrationFailed = static_cast<HResult>(0x80040200u);
inline constexpr HResult UnknownInterface = static_cast<HResult>(0x80020001u);
inline constexpr HResult MemberNotFound = static_cast<HResult>(0x80020003u);
inline constexpr HResult TypeMismatch = static_cast<HResult>(0x80020005u);
inline constexpr HResult UnknownName = static_cast<HResult>(0x80020006u);
inline constexpr HResult Exception = static_cast<HResult>(0x80020009u);    // see the error info
inline constexpr HResult BadParamCount = static_cast<HResult>(0x8002000Eu);
} // namespace hr

constexpr bool succeeded(HResult r) { return r >= 0; }
constexpr bool failed(HResult r) { return r < 0; }

} // namespace component
