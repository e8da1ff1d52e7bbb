# Sourced by the runner scripts: where Wine lives and which prefix a build uses.
# The prefix belongs to the build folder, so two builds never share a wineserver.
QN_WINE_BIN=/usr/lib/wine
export PATH="$QN_WINE_BIN:$PATH"
export WINEDEBUG=${WINEDEBUG:--all}
export WINEARCH=win64
# No Mono or Gecko download prompts: nothing here needs .NET or the HTML engine.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
