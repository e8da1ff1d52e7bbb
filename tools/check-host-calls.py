#!/usr/bin/python3
"""Lists the library's calls that may go on into an object the host destroyed.

Host code runs where the library calls a function that answers CQNGoesOn (a listener walk, a message
sent, a notification), and where it takes a watch (CQNLifeToken::Watch, the tree list's CCallHold)
across a call of the platform's. A function that does either, or calls a function that does (directly,
or through a virtual call that may reach it), may run host code. Such a function should answer
CQNGoesOn itself, so that the compiler makes its callers look at the answer. One that answers something
else (void, BOOL, a value) is sound where no caller of the library's goes on after it:
  - the platform calls it (an entry of a message map, an override of the layer's virtual functions),
    or only hosts do (a public operation: the host knows what it destroyed);
  - every call of the library's stands last in its caller (nothing of the caller runs after it) or in a
    caller that holds a watch of its own across it.
Every other function that may run host code and answers no CQNGoesOn, and every destructor that may run
host code (it runs wherever an object goes), must stand in tools/host-calls.allow: with the reason its
callers cannot go on into a destroyed object, or as open (a reason that begins with "open:" and names
where the library goes on after it), a known place still to make answer. The check fails on a function
that stands in neither, and on a line of the list that names no such function any more (a function made
to answer takes its line with it). A caller that holds a watch, or is handed its caller's by reference,
counts as one that reads it after the call; a call stands last when only a return, a break out of a last
statement, or nothing follows it (a branch of a conditional expression and the right operand of && and ||
stand where the expression does).

It parses the library's sources with clang (libclang, as the build batches them).

  tools/check-host-calls.py [-b BUILD_DIR] [-j JOBS] [--list | --open]

--list prints every function that may run host code without answering, with what it is and the calls
that go on after it; --open prints a list line for every function the list lacks. Neither changes
anything.
"""
import argparse
import glob
import multiprocessing
import os
import re
import sys

import clang.cindex as ci

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LIBCLANG = "/usr/lib/llvm-14/lib/libclang-14.so.1"
LIBRARY_TARGETS = ["foundation", "osal", "setup", "graphics", "text", "controls_base", "controls_button",
                   "controls_static", "controls_tooltip", "controls_value", "controls_input",
                   "qngui_unexported_input", "treelist", "skin"]
LIBRARY_SOURCE_FOLDERS = ["foundation", "osal", "setup", "graphics", "text", "controls", "treelist", "skin"]
INCLUDES = ["foundation", "osal", "setup", "graphics", "text", "controls/base", "controls/button",
            "controls/static", "controls/tooltip", "controls/value", "controls/input", "treelist", "skin",
            "mfc/include", "dll/include", "platform/daruraruv/include", "platform/brask/include",
            "platform/glazier/include", "platform/ijl/include", "platform/ipl/include", "."]
GCC_INCLUDE = "/usr/lib/gcc/x86_64-w64-mingw32/12-posix/include/c++"
ALLOW = os.path.join(ROOT, "tools", "host-calls.allow")
# What a watch is (a life token's, the tree list's hold and its removal watch, the list box's, view's and
# designer's); its own answers (GoesOn, Let) read the watch and run no host code.
WATCH_TYPES = re.compile(r"\b(CQNLifeToken::Watch|C\w*(Watch|Hold))\b")
WATCH_CLASSES = re.compile(r"^(Watch|C\w*(Watch|Hold)|CQNLifeToken|CQNGoesOn)$")
K = ci.CursorKind
FUNCTIONS = {K.FUNCTION_DECL, K.CXX_METHOD, K.CONSTRUCTOR, K.DESTRUCTOR, K.CONVERSION_FUNCTION,
             K.FUNCTION_TEMPLATE}
CLASSES = {K.CLASS_DECL, K.STRUCT_DECL, K.CLASS_TEMPLATE}
LOOPS = {K.FOR_STMT, K.WHILE_STMT, K.DO_STMT, K.CXX_FOR_RANGE_STMT}


def compile_flags():
    flags = ["--target=x86_64-w64-mingw32", "-std=c++20", "-w", "-DNOMINMAX", "-DSTRICT", "-DWINVER=0x0601",
             "-D_WIN32_IE=0x0800", "-D_WIN32_WINNT=0x0601", "-DQNGUI_BUILDING"]
    # The compiler's own headers, which libclang does not find by itself.
    flags += ["-resource-dir", (sorted(glob.glob("/usr/lib/llvm-14/lib/clang/*")) or [""])[-1]]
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


def in_library(cursor):
    location = cursor.location
    if not location.file:
        return False
    path = os.path.realpath(location.file.name)
    return any(path.startswith(os.path.join(ROOT, folder) + os.sep) for folder in LIBRARY_SOURCE_FOLDERS)


def qualified_name(cursor):
    parts = []
    while cursor is not None and cursor.kind != K.TRANSLATION_UNIT:
        if cursor.kind in FUNCTIONS or cursor.kind in CLASSES or cursor.kind == K.NAMESPACE:
            if cursor.spelling:
                parts.append(re.sub(r"<.*", "", cursor.spelling))
        cursor = cursor.semantic_parent
    return "::".join(reversed(parts))


def answers_goes_on(cursor):
    return "CQNGoesOn" in (cursor.result_type.spelling or "")


def is_watch_call(callee):
    owner = callee.semantic_parent
    return owner is not None and bool(WATCH_CLASSES.match(owner.spelling or ""))


def dispatches(call, callee):
    """Whether a call of a virtual function may reach an override: not when it names its class."""
    if not callee.is_virtual_method():
        return False
    tokens = [t.spelling for t in call.get_tokens()]
    for i, token in enumerate(tokens):
        if token == callee.spelling and i > 0 and tokens[i - 1] == "::":
            return False
    return True


class Function:
    def __init__(self, cursor):
        self.name = qualified_name(cursor)
        self.where = "%s:%d" % (os.path.relpath(os.path.realpath(cursor.location.file.name), ROOT),
                                cursor.location.line)
        self.answers = answers_goes_on(cursor)
        self.kind = cursor.kind.name
        self.owner = cursor.semantic_parent.get_usr() if cursor.kind != K.FUNCTION_DECL else ""
        self.watch = False       # takes a watch
        self.guarded = False     # is handed its caller's watch by reference (reads it, runs no host code)
        self.runs_host = False   # calls a function answering CQNGoesOn (not a watch's own)
        self.calls = []          # (callee usr, dispatches, last in the caller, line)


def touches_nothing(node):
    """Whether a statement reads nothing of an object and calls nothing (return TRUE, return answer)."""
    if node.kind in (K.CALL_EXPR, K.MEMBER_REF_EXPR, K.CXX_THIS_EXPR):
        return False
    return all(touches_nothing(child) for child in node.get_children())


def binary_operator(node):
    """The operator of a binary expression: the first token after its left operand."""
    left = next(node.get_children())
    end = left.extent.end
    for token in node.get_tokens():
        if (token.extent.start.line, token.extent.start.column) >= (end.line, end.column):
            return token.spelling
    return ""


def walk_body(function, node, last, breaks_last):
    """Records the calls under node; last says that nothing of the function runs after node."""
    kind = node.kind
    if kind == K.LAMBDA_EXPR:
        # A lambda's body runs where the lambda is called: its calls count, none of them last.
        for child in node.get_children():
            walk_body(function, child, False, False)
        return
    # A watch by a class's own name for it (using LifeWatch = CQNLifeToken::Watch) is a watch too; a
    # pointer or a reference to one (a walk over the watches taken) takes none.
    if kind == K.VAR_DECL and node.type.get_canonical().kind not in (ci.TypeKind.POINTER, ci.TypeKind.LVALUEREFERENCE) \
            and (WATCH_TYPES.search(node.type.spelling or "") or
                 WATCH_TYPES.search(node.type.get_canonical().spelling or "")):
        function.watch = True
    if kind == K.CALL_EXPR:
        callee = node.referenced
        if callee is not None and callee.kind in FUNCTIONS:
            if answers_goes_on(callee) and not is_watch_call(callee):
                function.runs_host = True
            owner = callee.semantic_parent
            function.calls.append((callee.canonical.get_usr(), dispatches(node, callee), last, node.location.line,
                                   owner.get_usr() if owner is not None else "", callee.spelling))
        for child in node.get_children():
            walk_body(function, child, False, False)
        return
    children = list(node.get_children())
    if kind == K.COMPOUND_STMT:
        for i, child in enumerate(children):
            rest = [c for c in children[i + 1:] if c.kind != K.NULL_STMT]
            child_last = last and not rest
            if rest and rest[0].kind == K.BREAK_STMT:
                child_last = breaks_last
            if rest and rest[0].kind == K.RETURN_STMT and touches_nothing(rest[0]):
                child_last = True
            walk_body(function, child, child_last, breaks_last)
        return
    if kind == K.RETURN_STMT:
        for child in children:
            walk_body(function, child, True, False)
        return
    if kind == K.IF_STMT:
        for i, child in enumerate(children):
            branch = i > 0 and child.kind != K.DECL_STMT and (i >= len(children) - 2)
            walk_body(function, child, last and branch, breaks_last if branch else False)
        return
    if kind in LOOPS:
        for child in children:
            walk_body(function, child, False, last if child.kind == K.COMPOUND_STMT else False)
        return
    if kind == K.SWITCH_STMT:
        for child in children:
            walk_body(function, child, last if child.kind == K.COMPOUND_STMT else False, last)
        return
    if kind in (K.CASE_STMT, K.DEFAULT_STMT, K.LABEL_STMT):
        for i, child in enumerate(children):
            walk_body(function, child, last and i == len(children) - 1, breaks_last)
        return
    if kind == K.CONDITIONAL_OPERATOR and len(children) == 3:
        # The condition runs first; either branch is the expression's last act.
        walk_body(function, children[0], False, False)
        for child in children[1:]:
            walk_body(function, child, last, False)
        return
    if kind == K.BINARY_OPERATOR and len(children) == 2 and binary_operator(node) in ("&&", "||"):
        # The right operand of a logical operator is its last act.
        walk_body(function, children[0], False, False)
        walk_body(function, children[1], last, False)
        return
    if kind in (K.UNEXPOSED_EXPR, K.PAREN_EXPR, K.CSTYLE_CAST_EXPR, K.CXX_STATIC_CAST_EXPR,
                K.CXX_FUNCTIONAL_CAST_EXPR):
        # A call wrapped in a cast or a conversion is still the statement's last act.
        for child in children:
            walk_body(function, child, last, False)
        return
    for child in children:
        walk_body(function, child, False, False)


def read_unit(unit):
    """The library's function definitions of one unit, and its classes' bases."""
    ci.Config.loaded or ci.Config.set_library_file(LIBCLANG)
    index = ci.Index.create()
    try:
        tu = index.parse(unit, args=compile_flags())
    except ci.TranslationUnitLoadError as error:
        return unit, None, str(error)
    errors = [str(d) for d in tu.diagnostics if d.severity >= ci.Diagnostic.Fatal]
    if errors:
        return unit, None, "\n".join(errors[:10])
    functions, bases = {}, {}

    def visit(cursor):
        for child in cursor.get_children():
            if child.kind in CLASSES and child.is_definition():
                usr = child.get_usr()
                if usr and usr not in bases:
                    bases[usr] = [c.referenced.get_usr() for c in child.get_children()
                                  if c.kind == K.CXX_BASE_SPECIFIER and c.referenced is not None]
            if child.kind in FUNCTIONS and child.is_definition() and in_library(child):
                usr = child.canonical.get_usr()
                if usr and usr not in functions:
                    function = Function(child)
                    function.guarded = any(
                        c.kind == K.PARM_DECL and c.type.kind == ci.TypeKind.LVALUEREFERENCE and
                        WATCH_TYPES.search(c.type.spelling or "") for c in child.get_children())
                    body = [c for c in child.get_children() if c.kind == K.COMPOUND_STMT]
                    for statement in body:
                        walk_body(function, statement, True, False)
                    functions[usr] = function
            if child.kind in CLASSES or child.kind in (K.NAMESPACE, K.LINKAGE_SPEC, K.UNEXPOSED_DECL):
                visit(child)

    visit(tu.cursor)
    return unit, (functions, bases), None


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


def ancestors(bases):
    every = {}

    def of(usr, seen):
        if usr in every:
            return every[usr]
        found = set()
        for base in bases.get(usr, ()):
            if base not in seen:
                found |= {base} | of(base, seen | {usr})
        every[usr] = found
        return found

    for usr in list(bases):
        of(usr, frozenset())
    return every


def analyse(functions, bases):
    """The functions that may run host code, and for each the library's calls that go on after it."""
    above = ancestors(bases)
    by_name = {}
    for usr, function in functions.items():
        by_name.setdefault(function.name.split("::")[-1], []).append(usr)

    def targets(callee, dispatch, base, name):
        found = [callee] if callee in functions else []
        if dispatch:
            for usr in by_name.get(name, ()):
                if usr != callee and base in above.get(functions[usr].owner, ()):
                    found.append(usr)
        return found

    edges = {usr: [(t, last, line) for callee, dispatch, last, line, base, name in f.calls
                   for t in targets(callee, dispatch, base, name)]
             for usr, f in functions.items()}
    host = {usr for usr, f in functions.items() if f.runs_host or f.watch}
    changed = True
    while changed:
        changed = False
        for usr, calls in edges.items():
            if usr not in host and any(t in host for t, _, _ in calls):
                host.add(usr)
                changed = True
    going_on = {usr: [] for usr in host}
    for caller, calls in edges.items():
        guarded = functions[caller].watch or functions[caller].guarded
        for target, last, line in calls:
            if target in host and target != caller and not last and not guarded:
                going_on[target].append("%s (%s)" % (functions[caller].name, functions[caller].where.split(":")[0] +
                                                     ":%d" % line))
    return host, going_on


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("-b", "--build", default=os.environ.get("QN_BUILD_DIR", os.path.join(ROOT, "build")))
    parser.add_argument("-j", "--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--list", action="store_true")
    parser.add_argument("--open", action="store_true")
    options = parser.parse_args()
    units = translation_units(os.path.abspath(options.build))
    functions, bases, broken = {}, {}, []
    with multiprocessing.Pool(options.jobs) as pool:
        for unit, result, error in pool.map(read_unit, units):
            if result is None:
                broken.append((unit, error))
                continue
            # A function of a header is read in every unit that includes it; clang may have read a body
            # in part where a unit gave it trouble, so what any unit saw counts.
            for usr, function in result[0].items():
                known = functions.setdefault(usr, function)
                if known is not function:
                    known.watch |= function.watch
                    known.guarded |= function.guarded
                    known.runs_host |= function.runs_host
                    known.calls += [call for call in function.calls if call not in known.calls]
            for usr, found in result[1].items():
                bases.setdefault(usr, found)
    for unit, error in broken:
        print("check-host-calls: clang could not read %s:\n%s" % (unit, error), file=sys.stderr)
    if broken:
        return 2
    host, going_on = analyse(functions, bases)
    entries, platform_virtuals = handlers()
    allow = read_allow()

    def kind(usr):
        function = functions[usr]
        if function.kind == "DESTRUCTOR":
            return "implicit"
        if going_on[usr]:
            return "goes on"
        if function.name in entries or function.name.split("::")[-1] in platform_virtuals:
            return "handler"
        return "sound"

    def of_watch(name):
        return "::" in name and bool(WATCH_CLASSES.match(name.rsplit("::", 1)[0].split("::")[-1]))

    # Overloads share their name: the name stands for all of them, and takes the kind that asks most.
    order = ["sound", "handler", "implicit", "goes on"]
    shapes, kinds = {}, {}
    for usr in sorted(host):
        name = functions[usr].name
        if functions[usr].answers or of_watch(name):
            continue
        if name not in shapes or order.index(kind(usr)) > order.index(kinds[name]):
            shapes[name], kinds[name] = usr, kind(usr)
    rest = sorted(name for name in shapes if kinds[name] in ("implicit", "goes on"))
    if options.list:
        for name in sorted(shapes):
            usr = shapes[name]
            listed = ("allowed: " + allow[name][0]) if name in allow else ("NOT LISTED" if name in rest else "")
            print("%-56s %-44s %-8s %s" % (name, functions[usr].where, kinds[name], listed))
            for call in sorted(set(going_on[usr]))[:6]:
                print("    goes on after it: " + call)
        return 0
    unlisted = [name for name in rest if name not in allow]
    if options.open:
        for name in unlisted:
            after = sorted(set(going_on[shapes[name]]))
            print("%s open: %s" % (name, "runs where an object goes" if not after else "goes on after it in " +
                                   ", ".join(after[:2]) + (" and %d more" % (len(after) - 2) if len(after) > 2 else "")))
        return 0
    stale = [name for name in allow if name not in rest]
    for name in unlisted:
        usr = shapes[name]
        after = sorted(set(going_on[usr]))
        print("check-host-calls: %s (%s) may run host code but answers no CQNGoesOn, %s, and "
              "tools/host-calls.allow does not say why that is sound"
              % (name, functions[usr].where, "runs where an object goes" if not after else
                 "and the library goes on after it in " + ", ".join(after[:3])))
    for name in stale:
        print("check-host-calls: tools/host-calls.allow:%d names %s, which is no function of that shape any more"
              % (allow[name][1], name))
    counts = {k: sum(1 for v in kinds.values() if v == k) for k in ("handler", "sound")}
    still_open = sum(1 for name in rest if name in allow and allow[name][0].startswith("open:"))
    print("check-host-calls: %d translation units, %d functions, %d that may run host code, %d of them answer no "
          "CQNGoesOn: %d handlers the platform calls, %d that no caller goes on after, %d listed with their "
          "reason, %d listed as open, %d unlisted; %d stale lines"
          % (len(units), len(functions), len(host), len(shapes), counts["handler"], counts["sound"],
             len(rest) - len(unlisted) - still_open, still_open, len(unlisted), len(stale)))
    return 1 if unlisted or stale else 0


if __name__ == "__main__":
    sys.exit(main())
