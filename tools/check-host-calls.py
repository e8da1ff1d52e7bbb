#!/usr/bin/env python3
"""Lists the library's functions that may run host code but do not answer whether their caller may go on.

A function of the library may run host code when it calls a function that answers CQNGoesOn or takes a
watch (CQNLifeToken::Watch, or the tree list's CCallHold) across a call. Such a function should answer
CQNGoesOn itself, so that the compiler makes its callers look at the answer. Those that answer something
else (void, BOOL, a value) are:
  - handlers the platform calls: entries of a message map and overrides of the layer's virtual functions
    (WindowProc, PreTranslateMessage, DrawItem, ...); nobody in the library goes on after them;
  - the rest, each of which must stand in tools/host-calls.allow with the reason its callers cannot go on
    into a destroyed object (a public operation of the host's that the library calls with a watch, a
    function whose callers do nothing after it, ...).
The check fails on a function of the shape that is neither, and on a line of the list that names no such
function any more. It parses the library's sources with clang (clang-query) as the build batches them.

  tools/check-host-calls.py [-b BUILD_DIR] [-j JOBS] [--list]

--list prints every function of the shape with what it is, and changes nothing.
"""
import argparse
import concurrent.futures
import glob
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LIBRARY_TARGETS = ["foundation", "osal", "setup", "graphics", "text", "controls_base", "controls_button",
                   "controls_static", "controls_tooltip", "controls_value", "controls_input",
                   "qngui_unexported_input", "treelist", "skin"]
LIBRARY_SOURCE_FOLDERS = ["foundation", "osal", "setup", "graphics", "text", "controls", "treelist", "skin"]
LIBRARY_FOLDERS = r"/(foundation|osal|setup|graphics|text|controls|treelist|skin)/"
INCLUDES = ["foundation", "osal", "setup", "graphics", "text", "controls/base", "controls/button",
            "controls/static", "controls/tooltip", "controls/value", "controls/input", "treelist", "skin",
            "mfc/include", "dll/include", "platform/daruraruv/include", "platform/brask/include",
            "platform/glazier/include", "platform/ijl/include", "platform/ipl/include", "."]
GCC_INCLUDE = "/usr/lib/gcc/x86_64-w64-mingw32/12-posix/include/c++"
ALLOW = os.path.join(ROOT, "tools", "host-calls.allow")

QUERY = r'''
set output diag
set bind-root false
let goesOn returns(hasDeclaration(cxxRecordDecl(hasName("CQNGoesOn"))))
let watch varDecl(hasType(hasUnqualifiedDesugaredType(recordType(hasDeclaration(cxxRecordDecl(anyOf(hasName("::CQNLifeToken::Watch"), hasName("CCallHold"))))))))
match functionDecl(isDefinition(), unless(isImplicit()), unless(goesOn), isExpansionInFileMatching("%s"), optionally(cxxMethodDecl(ofClass(cxxRecordDecl().bind("class")))), hasBody(anyOf(hasDescendant(callExpr(callee(functionDecl(goesOn)))), hasDescendant(watch)))).bind("shape")
''' % LIBRARY_FOLDERS


def compile_flags():
    flags = ["--target=x86_64-w64-mingw32", "-std=c++20", "-w", "-DNOMINMAX", "-DSTRICT", "-DWINVER=0x0601",
             "-D_WIN32_IE=0x0800", "-D_WIN32_WINNT=0x0601", "-DQNGUI_BUILDING"]
    for sub in ("", "/x86_64-w64-mingw32", "/backward"):
        flags += ["-isystem", GCC_INCLUDE + sub]
    for folder in INCLUDES:
        flags += ["-I", os.path.join(ROOT, folder)]
    return flags


def translation_units(build):
    """The build's batches of the library's sources, or the sources one by one without batches."""
    units = []
    for target in LIBRARY_TARGETS:
        units += sorted(glob.glob(os.path.join(build, "*", target + "_batches", "batch_*.cpp")) +
                        glob.glob(os.path.join(build, "*", "*", target + "_batches", "batch_*.cpp")))
    if units:
        return units
    for folder in LIBRARY_SOURCE_FOLDERS:
        units += sorted(glob.glob(os.path.join(ROOT, folder, "**", "*.cpp"), recursive=True))
    return units


def query(unit, query_file):
    result = subprocess.run(["clang-query-14", "-f", query_file, unit, "--"] + compile_flags(), cwd=ROOT,
                            capture_output=True, text=True)
    return unit, result.stdout + result.stderr


MATCH = re.compile(r"^Match #\d+:")
BINDS = re.compile(r'^(.*?):(\d+):\d+: note: "(\w+)" binds here')
NAME = re.compile(r"((?:[A-Za-z_]\w*(?:<[^<>()]*>)?::)*~?[A-Za-z_]\w*|operator\s*\S+)\s*\(")
CLASS = re.compile(r"\b(?:class|struct)\s+(?:QNGUI_API\s+|QNMFC_API\s+|AFX_\w+\s+)?([A-Za-z_]\w*)\s*(?=[:{]|final\b|$)")


def shape_functions(output):
    """(qualified name, file, line) of every function of the shape the output names."""
    found = []
    lines = output.splitlines()
    block = []
    for i, line in enumerate(lines):
        if MATCH.match(line):
            block = []
        binds = BINDS.match(line)
        if not binds or i + 1 >= len(lines):
            continue
        block.append((binds.group(3), os.path.normpath(os.path.join(ROOT, binds.group(1))), int(binds.group(2)),
                      lines[i + 1]))
        if binds.group(3) != "shape":
            continue
        source = lines[i + 1]
        name = NAME.search(source)
        if not name:
            continue
        qualified = re.sub(r"<[^<>]*>", "", name.group(1))
        if "::" not in qualified:
            owner = [CLASS.search(text) for kind, _, _, text in block if kind == "class"]
            if owner and owner[-1]:
                qualified = owner[-1].group(1) + "::" + qualified
        found.append((qualified, os.path.relpath(block[-1][1], ROOT), block[-1][2]))
    return found


def macro_handlers():
    """For every ON_ macro of the layer: the index of its handler argument, or the handler names it fixes."""
    text = open(os.path.join(ROOT, "mfc", "include", "afx", "AfxMsgMapEntries.h")).read().replace("\\\n", " ")
    macros = {}
    for name, params, body in re.findall(r"#define\s+(ON_\w+)\(([^)]*)\)(.*)", text):
        params = [p.strip() for p in params.split(",") if p.strip()]
        if "memberFxn" in params:
            macros[name] = params.index("memberFxn")
        else:
            macros[name] = set(re.findall(r"\b(On[A-Z]\w*)\b", body))
    return macros


def split_arguments(text):
    depth, current, arguments = 0, "", []
    for c in text:
        if c == "," and depth == 0:
            arguments.append(current.strip())
            current = ""
            continue
        depth += c in "(<"
        depth -= c in ")>"
        current += c
    arguments.append(current.strip())
    return arguments


def handlers():
    """Class::Name of every message-map entry of the library, and the names of the layer's virtuals."""
    macros = macro_handlers()
    found = set()
    sources = []
    for folder in LIBRARY_SOURCE_FOLDERS:
        sources += glob.glob(os.path.join(ROOT, folder, "**", "*.cpp"), recursive=True)
    for path in sources:
        text = open(path, errors="replace").read()
        for owner, body in re.findall(r"BEGIN_MESSAGE_MAP\(\s*(\w+)\s*,[^)]*\)(.*?)END_MESSAGE_MAP", text, re.S):
            for macro, arguments in re.findall(r"\b(ON_\w+)\s*\(((?:[^()]|\([^()]*\))*)\)", body):
                kind = macros.get(macro)
                if isinstance(kind, int):
                    args = split_arguments(arguments)
                    if kind < len(args):
                        found.add(owner + "::" + args[kind].lstrip("&").split("::")[-1].strip())
                elif kind:
                    found.update(owner + "::" + name for name in kind)
    virtuals = set()
    for path in glob.glob(os.path.join(ROOT, "mfc", "include", "**", "*.h"), recursive=True):
        virtuals.update(re.findall(r"\bvirtual\b[^;{(]*?\b(~?\w+)\s*\(", open(path, errors="replace").read()))
    return found, virtuals


def read_allow():
    entries = {}
    if not os.path.exists(ALLOW):
        return entries
    for number, line in enumerate(open(ALLOW), 1):
        line = line.rstrip("\n")
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        parts = line.split(None, 1)
        if len(parts) < 2 or not parts[1].strip():
            sys.exit("check-host-calls: %s:%d: %s has no reason" % (ALLOW, number, parts[0]))
        entries[parts[0]] = (parts[1].strip(), number)
    return entries


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("-b", "--build", default=os.environ.get("QN_BUILD_DIR", os.path.join(ROOT, "build")))
    parser.add_argument("-j", "--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--list", action="store_true")
    options = parser.parse_args()
    units = translation_units(os.path.abspath(options.build))
    with tempfile.NamedTemporaryFile("w", suffix=".query", delete=False) as query_file:
        query_file.write(QUERY)
    shapes = {}
    broken = []
    try:
        with concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
            for unit, output in pool.map(lambda u: query(u, query_file.name), units):
                if "fatal error" in output or "Match #" not in output and "0 matches" not in output:
                    broken.append((unit, output))
                for name, path, line in shape_functions(output):
                    shapes.setdefault(name, (path, line))
    finally:
        os.unlink(query_file.name)
    if broken:
        for unit, output in broken:
            print("check-host-calls: clang could not read %s:\n%s" % (unit, output[-2000:]), file=sys.stderr)
        return 2
    entries, platform_virtuals = handlers()
    allow = read_allow()
    handled = {name for name in shapes if name in entries or name.split("::")[-1] in platform_virtuals}
    rest = sorted(set(shapes) - handled)
    if options.list:
        for name in sorted(shapes):
            kind = "handler" if name in handled else ("allowed: " + allow[name][0] if name in allow else "NOT LISTED")
            print("%-60s %s:%d  %s" % (name, shapes[name][0], shapes[name][1], kind))
        return 0
    unlisted = [name for name in rest if name not in allow]
    stale = [name for name in allow if name not in rest]
    for name in unlisted:
        path, line = shapes[name]
        print("check-host-calls: %s (%s:%d) may run host code but answers no CQNGoesOn, and "
              "tools/host-calls.allow does not say why its callers cannot go on" % (name, path, line))
    for name in stale:
        print("check-host-calls: tools/host-calls.allow:%d names %s, which is no function of that shape any more"
              % (allow[name][1], name))
    print("check-host-calls: %d translation units, %d functions that may run host code without answering: "
          "%d handlers the platform calls, %d listed with their reason, %d unlisted, %d stale lines"
          % (len(units), len(shapes), len(handled), len(rest) - len(unlisted), len(unlisted), len(stale)))
    return 1 if unlisted or stale else 0


if __name__ == "__main__":
    sys.exit(main())
