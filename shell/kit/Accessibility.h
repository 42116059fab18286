#pragma once
// How the window kit's controls present themselves to screen readers: a
// picture window is a window named by its caption; a hot spot is a push
// button whose press does what a click does (or, over a caption that
// reacts to nothing, a label); a picture box is an image described by what
// it shows, or a push button where it serves as one.
namespace shell {

// Installs the accessible interfaces of the window kit's controls, once;
// the controls' constructors call it.
void installAccessibility();

} // namespace shell
