// Part of every DLL of the project that carries its own static copy of the C++ runtime.
//
// That runtime keeps an emergency pool for exceptions thrown when memory runs out: some 74 KB taken
// from the C runtime's heap when the module starts and never given back by the runtime itself. A
// host that loads and frees a module over and over would lose one pool a cycle, so the pool goes
// when the module's static objects go (FreeLibrary, or the end of the process).
#include <windows.h>

namespace __gnu_cxx
{
// Frees the emergency pool; the runtime's own hook for leak checkers.
void __freeres() noexcept;
} // namespace __gnu_cxx

namespace
{
struct RuntimePoolRelease
{
    ~RuntimePoolRelease() { __gnu_cxx::__freeres(); }
};
RuntimePoolRelease g_runtimePoolRelease;
} // namespace
