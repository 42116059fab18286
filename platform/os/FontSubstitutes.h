#pragma once
// The windows ask for their fonts by the names they were designed with;
// where a font is missing on this system a metric-compatible one stands in.
namespace os {

// Registers the substitutes (once per process; needs a QGuiApplication).
void installFontSubstitutes();

} // namespace os
