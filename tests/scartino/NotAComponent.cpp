// A shared library that loads but is no component server: it has none of
// the four entry points a control library exports.
extern "C" __attribute__((visibility("default"))) int scartinoTestNotAComponent()
{
    return 42;
}
