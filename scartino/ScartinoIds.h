#pragma once
// The automation identity of the control: hosts bind by these values.
#include "platform/component/Guid.h"

namespace scartino {

using component::Guid;

// Type library "Scartino", version 5.0, locale 0x0409.
inline constexpr Guid LIBID_Scartino{0xA53D58E7, 0x3581, 0x11D4, {0x9E, 0x89, 0x99, 0xAD, 0x13, 0x26, 0x76, 0x24}};
// The control class Scartino.
inline constexpr Guid CLSID_Scartino{0xE94E33D2, 0x4865, 0x11D4, {0x9E, 0x89, 0x99, 0xE0, 0x9B, 0x06, 0xC8, 0x3E}};
// Its default dispatch interface _Scartino.
inline constexpr Guid IID__Scartino{0xE94E33D1, 0x4865, 0x11D4, {0x9E, 0x89, 0x99, 0xE0, 0x9B, 0x06, 0xC8, 0x3E}};
// Its event interface __Scartino (no events).
inline constexpr Guid DIID___Scartino{0xE94E33D3, 0x4865, 0x11D4, {0x9E, 0x89, 0x99, 0xE0, 0x9B, 0x06, 0xC8, 0x3E}};

inline constexpr const char *TypeLibName = "Scartino";
inline constexpr const char *ProgId = "Scartino.Scartino";
inline constexpr const char *FileDescription = "Alcuni controlli di file";
inline constexpr const char *TypeLibVersion = "5.0";
inline constexpr const char *TypeLibLocale = "0x0409";

// Dispatch identifiers of _Scartino.
namespace dispid {
inline constexpr component::DispId TempDirectory = 0x68030000;
inline constexpr component::DispId WinDirectory = 0x68030001;
inline constexpr component::DispId SysDirectory = 0x68030002;
inline constexpr component::DispId Attributes = 0x68030003;
inline constexpr component::DispId Outfile = 0x68030004;
inline constexpr component::DispId Infile = 0x68030005;
inline constexpr component::DispId Movebyprop = 0x60030006;
inline constexpr component::DispId Movebyfile = 0x60030007;
inline constexpr component::DispId Killfile = 0x60030008;
inline constexpr component::DispId Copybyprop = 0x60030009;
inline constexpr component::DispId Copybyfile = 0x6003000A;
// 0x6003000B and 0x6003000C belong to the control's own creation and
// resize handlers and cannot be called.
inline constexpr component::DispId Execute = 0x6003000D;
inline constexpr component::DispId FormatDrive = 0x6003000E;
} // namespace dispid

} // namespace scartino
