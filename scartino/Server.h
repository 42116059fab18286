#pragma once
// Book-keeping of the library as a component server: live objects and
// server locks decide whether the library may be unloaded.
namespace scartino::server {

void objectCreated();
void objectDestroyed();
void lock();
void unlock();

} // namespace scartino::server
