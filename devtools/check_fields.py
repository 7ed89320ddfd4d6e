#!/usr/bin/env python3
"""Data members of the client's classes that its code writes but never
reads, reads but never writes, or never names.

Every compile unit of a build's compile_commands.json that compiles a
source of src/ is parsed with libclang (Debian's python3-clang-14), several
at a time. Every data member declared in src/ (the test kit and the
*_test.cpp files left out; static data members too) is collected with every
expression of src/'s own code that names it (the tests' uses count for
nothing), each use sorted as a read, a write or both:

- a write: the left side of "=" (a class's operator= too), "+=" and the
  like, "++" and "--" (a read too where their value is used), an element or
  member of a member array or record so written, a library container's or
  smart pointer's push_back, emplace_back, clear, resize, reset and the
  like, a record's member given a value by a braced initialiser ("TRec r{a,
  b}", "{.A = a}"), and a constructor's initialiser whose value is not a
  constant (a parameter, a call, "this");
- both, where the code may do either and the check errs toward no hit: the
  address taken ("&FField", "&TFoo::FField"), bound to a reference that is
  not const (a variable, a parameter, a range-for's loop variable, a
  structured binding, a reference returned), a member function that is not
  const called on it, a pointer that is not const to its elements, a use in
  a template's code that names the member of a type not known there (every
  member of that name then counts both ways);
- a read: every other use ("->" on a pointer member reads the pointer), and
  every member of a record with a defaulted operator== or <=>.

A constant initialiser (a default member initialiser, a constructor's
"FCount(0)") is no write: a member that only such a value reaches is "read,
never written" when read and "never named" otherwise. A const member (a
named constant) is never "read, never written". A class template's members
are counted on the template, its instantiations' uses included.

A hit that stays (a value only a later server message fills, a member that
keeps a file's layout) is a row of devtools/check_fields_allow.txt,
"Class::Field  reason", under the "# src/<folder>" heading of the folder that
declares the member. A row that matches no hit any more, or that stands
under another folder's heading, fails the check too.

Speed: a folder's unity batches are parsed as one unit where they compile
as one (else batch by batch), with the C++ library headers they include
precompiled once for each set of flags; within one process a header's
declarations are walked once, whichever unit brings them.

Usage: check_fields.py [--build DIR] [--folder NAME]... [--all] [--uses CLASS::FIELD]
It prints each hit the allow-list does not explain, as
"path:line: Class::Field: written, never read", then the counts by kind and
by folder; exit status 1 while such a hit or a faulty row is left, 2 when
the build folder or libclang is missing or a unit does not parse.
"""
import argparse
import collections
import json
import multiprocessing
import os
import re
import shlex
import sys
import tempfile
import time

try:
    import clang.cindex as ci
except ImportError:
    # Debian's bindings, for an interpreter of its own (pyenv's) too.
    sys.path.append("/usr/lib/python3/dist-packages")
    try:
        import clang.cindex as ci
    except ImportError:
        ci = None

HERE = os.path.dirname(os.path.abspath(__file__))
READ, WRITE = 1, 2
BOTH = READ | WRITE
KINDS = {WRITE: "written, never read", READ: "read, never written", 0: "never named"}
SHORT = {WRITE: "written", READ: "read", 0: "unnamed"}
# A library container's or smart pointer's members that only change it.
MUTATORS = {"push_back", "emplace_back", "push_front", "emplace_front", "pop_back",
            "pop_front", "clear", "reserve", "shrink_to_fit", "resize", "assign",
            "fill", "reset"}
DROPPED_ARGS = {"-c", "-MD", "-MMD", "-Winvalid-pch"}
DROPPED_WITH_VALUE = {"-o", "-MF", "-MT", "-MQ"}
LIBRARY_INCLUDE = re.compile(r'^\s*#\s*include\s*<([a-z_]+)>', re.M)
QUOTED_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


# ---- The compile units ----

def ours(path, src):
    """Whether a file is the client's own code: under src/, no test."""
    return (path.startswith(src + os.sep) and not path.endswith("_test.cpp")
            and not path.startswith(os.path.join(src, "testkit") + os.sep))


def parse_arguments(entry):
    """A compile command's flags for libclang: no output, the precompiled
    header replaced by its header. The rest stays, for the sources' "#if"s
    to take the branches the build takes."""
    words = entry.get("arguments") or shlex.split(entry["command"])
    source = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    out = []
    i = 1
    while i < len(words):
        w = words[i]
        i += 1
        if w in DROPPED_WITH_VALUE:
            i += 1
        elif w == "-Xclang" and i + 2 < len(words) and words[i] in ("-include-pch", "-include"):
            if words[i] == "-include":
                out += ["-include", words[i + 2]]
            i += 3
        elif w.startswith("-I") and len(w) > 2:
            out.append("-I" + os.path.normpath(os.path.join(entry["directory"], w[2:])))
        elif w not in DROPPED_ARGS and \
                os.path.normpath(os.path.join(entry["directory"], w)) != source:
            out.append(w)
    return out + ["-w"]


def include_folders(args):
    return [a[2:] for a in args if a.startswith("-I") and len(a) > 2]


def resolve(name, path, folders):
    """Where a quoted include of the file at path leads, or None."""
    for folder in [os.path.dirname(path)] + folders:
        candidate = os.path.normpath(os.path.join(folder, name))
        if os.path.isfile(candidate):
            return candidate
    return None


class Unit:
    """A file to parse: a compile unit of the build, or a folder's batches
    as one (then with the batches, for a folder whose batches do not compile
    as one)."""

    def __init__(self, path, directory, args, files, batches=()):
        self.path = path
        self.directory = directory
        self.args = args
        self.files = files  # the files of src/ it compiles
        self.batches = list(batches)
        self.size = sum(os.path.getsize(f) for f in files)


def units(build, src):
    """The build's compile units that compile files of src/."""
    with open(os.path.join(build, "compile_commands.json")) as f:
        entries = json.load(f)
    out = []
    for entry in entries:
        path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
        args = parse_arguments(entry)
        if ours(path, src):
            files = [path]
        elif path.startswith(build + os.sep) and os.sep + "unity" + os.sep in path:
            with open(path, errors="replace") as f:
                names = QUOTED_INCLUDE.findall(f.read())
            included = [resolve(n, path, include_folders(args)) for n in names]
            files = [m for m in included if m and ours(m, src)]
        else:
            continue
        if files:
            out.append(Unit(path, entry["directory"], args, files))
    return out


def merged(todo, src, tmp):
    """The unity batches of one folder compiled with the same flags as one
    unit each, so that the folder's headers are parsed once instead of once
    a batch; the largest first."""
    groups = collections.defaultdict(list)
    out = []
    for unit in todo:
        folders = {os.path.relpath(f, src).split(os.sep)[0] for f in unit.files}
        if unit.files != [unit.path] and len(folders) == 1:
            groups[(tuple(unit.args), folders.pop())].append(unit)
        else:
            out.append(unit)
    for number, ((args, folder), group) in enumerate(sorted(groups.items())):
        if len(group) == 1:
            out += group
            continue
        path = os.path.join(tmp, f"{folder}_{number}.cpp")
        with open(path, "w") as f:
            f.write("".join(f'#include "{u.path}"\n' for u in group))
        out.append(Unit(path, group[0].directory, list(args), [m for u in group for m in u.files],
                        group))
    return sorted(out, key=lambda u: -u.size)


def library_headers(files, folders, texts):
    """The C++ library's headers that the files include, themselves or
    through the headers they include."""
    seen, found = set(), set()
    todo = list(files)
    while todo:
        path = todo.pop()
        if path in seen:
            continue
        seen.add(path)
        if path not in texts:
            with open(path, errors="replace") as f:
                texts[path] = f.read()
        found.update(LIBRARY_INCLUDE.findall(texts[path]))
        todo += [m for m in (resolve(n, path, folders) for n in QUOTED_INCLUDE.findall(texts[path]))
                 if m]
    return found


def shared_headers(todo, tmp):
    """For each set of flags that several units share, a header of the C++
    library's headers they include, to compile once: (header, folder,
    flags)."""
    groups = collections.defaultdict(list)
    for unit in todo:
        groups[tuple(unit.args)].append(unit)
    out = []
    texts = {}
    for number, (args, group) in enumerate(sorted(groups.items())):
        if len(group) < 2:
            continue
        names = set()
        for unit in group:
            names |= library_headers(unit.files, include_folders(args), texts)
        header = os.path.join(tmp, f"library_{number}.hpp")
        with open(header, "w") as f:
            f.write("".join(f"#include <{name}>\n" for name in sorted(names)))
        out.append((header, group[0].directory, list(args)))
    return out


def precompile(job):
    """The precompiled header of a shared_headers() header, or None."""
    header, directory, args = job
    here = os.getcwd()
    os.chdir(directory)
    try:
        tu = ci.Index.create().parse(header, args=args)
        if any(d.severity >= ci.Diagnostic.Error for d in tu.diagnostics):
            return None
        tu.save(header + ".pch")
    except ci.TranslationUnitSaveError:
        return None
    finally:
        os.chdir(here)
    return header + ".pch"


def with_precompiled(todo, shared, pchs):
    """The units, each reading its flags' precompiled library headers."""
    pch_of = {tuple(args): pch for (_, _, args), pch in zip(shared, pchs) if pch}

    def flagged(unit):
        pch = pch_of.get(tuple(unit.args))
        if pch is not None:
            unit.args = unit.args + ["-include-pch", pch]
            unit.batches = [flagged(u) for u in unit.batches]
        return unit

    return [flagged(u) for u in todo]


# ---- The walk over one unit ----

KIND_NAMES = """
UNEXPOSED_DECL STRUCT_DECL UNION_DECL CLASS_DECL FIELD_DECL VAR_DECL FUNCTION_DECL
PARM_DECL CXX_METHOD CONSTRUCTOR DESTRUCTOR CONVERSION_FUNCTION FUNCTION_TEMPLATE
CLASS_TEMPLATE CLASS_TEMPLATE_PARTIAL_SPECIALIZATION CXX_BASE_SPECIFIER TYPE_REF
TEMPLATE_REF NAMESPACE_REF MEMBER_REF OVERLOADED_DECL_REF UNEXPOSED_EXPR DECL_REF_EXPR
MEMBER_REF_EXPR CALL_EXPR INTEGER_LITERAL FLOATING_LITERAL STRING_LITERAL
CHARACTER_LITERAL PAREN_EXPR UNARY_OPERATOR ARRAY_SUBSCRIPT_EXPR BINARY_OPERATOR
COMPOUND_ASSIGNMENT_OPERATOR CONDITIONAL_OPERATOR CSTYLE_CAST_EXPR INIT_LIST_EXPR
CXX_STATIC_CAST_EXPR CXX_DYNAMIC_CAST_EXPR CXX_REINTERPRET_CAST_EXPR CXX_CONST_CAST_EXPR
CXX_FUNCTIONAL_CAST_EXPR CXX_BOOL_LITERAL_EXPR CXX_NULL_PTR_LITERAL_EXPR CXX_THIS_EXPR
CXX_NEW_EXPR LAMBDA_EXPR COMPOUND_STMT CASE_STMT DEFAULT_STMT LABEL_STMT IF_STMT
SWITCH_STMT WHILE_STMT DO_STMT RETURN_STMT CXX_FOR_RANGE_STMT
""".split()


class K:
    """libclang's cursor kinds as plain numbers: comparing them is the
    walk's commonest step, and a kind these bindings do not know (the
    library's own headers have some) stays a number."""


VISIT = None


def setup_kinds():
    for name in KIND_NAMES:
        setattr(K, name, getattr(ci.CursorKind, name).value)
    K.RECORDS = {K.STRUCT_DECL, K.CLASS_DECL, K.UNION_DECL, K.CLASS_TEMPLATE,
                 K.CLASS_TEMPLATE_PARTIAL_SPECIALIZATION}
    K.FUNCTIONS = {K.FUNCTION_DECL, K.CXX_METHOD, K.CONVERSION_FUNCTION, K.FUNCTION_TEMPLATE,
                   K.CONSTRUCTOR, K.DESTRUCTOR}
    K.REFS = {K.MEMBER_REF_EXPR, K.DECL_REF_EXPR, K.MEMBER_REF}
    K.TRANSPARENT = {K.PAREN_EXPR, K.UNEXPOSED_EXPR}
    K.BINDINGS = {K.VAR_DECL, K.UNEXPOSED_DECL, K.CSTYLE_CAST_EXPR, K.CXX_STATIC_CAST_EXPR,
                  K.CXX_CONST_CAST_EXPR, K.CXX_REINTERPRET_CAST_EXPR, K.CXX_FUNCTIONAL_CAST_EXPR,
                  K.CXX_DYNAMIC_CAST_EXPR}
    K.METHODS = {K.CXX_METHOD, K.CONVERSION_FUNCTION, K.DESTRUCTOR}
    # Cursors with nothing below them worth a visit.
    K.LEAVES = {K.INTEGER_LITERAL, K.FLOATING_LITERAL, K.STRING_LITERAL, K.CHARACTER_LITERAL,
                K.CXX_BOOL_LITERAL_EXPR, K.CXX_NULL_PTR_LITERAL_EXPR, K.CXX_THIS_EXPR,
                K.TYPE_REF, K.TEMPLATE_REF, K.NAMESPACE_REF, K.MEMBER_REF,
                K.OVERLOADED_DECL_REF, K.CXX_BASE_SPECIFIER}
    # What ends a constructor's initialiser of a member.
    K.INITIALISER_END = {K.MEMBER_REF, K.TYPE_REF, K.TEMPLATE_REF, K.NAMESPACE_REF,
                         K.COMPOUND_STMT}
    global VISIT
    VISIT = ci.callbacks["cursor_visit"](_visit)


_found = []


def _visit(child, parent, data):
    _found.append(child)
    return 1  # CXChildVisit_Continue


def children(cursor):
    """A cursor's children: the bindings' get_children, with one callback
    object for the whole walk instead of one a call."""
    global _found
    _found = out = []
    ci.conf.lib.clang_visitChildren(cursor, VISIT, None)
    for c in out:
        c._tu = cursor._tu
    return out


class Node:
    """A cursor in the walk, with the way up to its unit."""
    __slots__ = ("c", "kind", "parent", "index", "kids")

    def __init__(self, cursor, parent, index):
        self.c = cursor
        self.kind = cursor._kind_id
        self.parent = parent
        self.index = index  # among its parent's children
        self.kids = None


class Findings:
    """The members and their uses that one unit, or all of them, show."""

    def __init__(self):
        self.fields = {}  # key -> (class, whether const)
        self.uses = collections.defaultdict(int)  # key -> READ | WRITE
        self.unresolved = set()  # member names a template's code names unresolved
        self.trace = set()  # (key, path, line, how) of the members asked about
        self.errors = []  # (unit, the first few errors)
        self.seconds = [0.0, 0.0]  # parsing, walking
        self.units = 0  # the build's compile units
        self.parsed = 0  # the units parsed

    def add(self, other):
        for key, info in other.fields.items():
            self.fields.setdefault(key, info)
        for key, how in other.uses.items():
            self.uses[key] |= how
        self.unresolved |= other.unresolved
        self.trace |= other.trace
        self.errors += other.errors
        self.seconds = [a + b for a, b in zip(self.seconds, other.seconds)]


class Scanner:
    """Walks a unit's cursors in the client's own files and gathers the data
    members and how each use touches them."""

    def __init__(self, src, traced=()):
        self.src = src
        self.seen = set()  # the headers' declarations walked already
        self.paths = {}
        self.traced = set(traced)  # member names whose every use is kept

    def path(self, f):
        p = self.paths.get(f.name)
        if p is None:
            p = self.paths[f.name] = os.path.normpath(os.path.abspath(f.name))
        return p

    def scan(self, unit):
        """The findings of one unit; a folder's batches that do not compile
        as one (a name two of them declare) are parsed one by one."""
        found = self.scan_one(unit)
        if found.errors and unit.batches:
            again = Findings()
            again.seconds[0] = found.seconds[0]
            for batch in unit.batches:
                again.add(self.scan_one(batch))
            return again
        return found

    def scan_one(self, unit):
        self.found = found = Findings()
        started = time.monotonic()
        here = os.getcwd()
        os.chdir(unit.directory)
        try:
            self.tu = ci.Index.create().parse(unit.path, args=unit.args)
        finally:
            os.chdir(here)
        parsed = time.monotonic()
        found.seconds[0] = parsed - started
        errors = [f"{d.location.file}:{d.location.line}: {d.spelling}" for d in self.tu.diagnostics
                  if d.severity >= ci.Diagnostic.Error]
        if errors:
            found.errors.append((unit.path, errors[:10]))
            return found
        flags = hash(tuple(unit.args))
        for top in children(self.tu.cursor):
            f = top.location.file
            if f is None or not ours(self.path(f), self.src):
                continue
            if not f.name.endswith(".cpp"):
                key = (self.path(f), top.extent.start.offset, top._kind_id, flags)
                if key in self.seen:
                    continue
                self.seen.add(key)
            self.walk(top)
        found.seconds[1] = time.monotonic() - parsed
        return found

    def walk(self, top):
        stack = [Node(top, None, 0)]
        while stack:
            n = stack.pop()
            k = n.kind
            if k in K.REFS:
                self.reference(n)
            elif k == K.FIELD_DECL or (k == K.VAR_DECL and is_static_member(n.c)):
                self.declare(n.c)
            elif k == K.INIT_LIST_EXPR:
                self.aggregate(n)
            elif k == K.UNEXPOSED_DECL:
                self.decomposition(n.c)
            elif k == K.CXX_METHOD:
                self.defaulted_comparison(n.c)
            if k in K.LEAVES:
                n.kids = []
                continue
            n.kids = children(n.c)
            stack.extend(Node(ch, n, i) for i, ch in enumerate(n.kids))

    def key(self, decl):
        """A member's key in every unit: where it is declared (the same for a
        template and its instantiations), or None for the library's."""
        if decl._kind_id == K.VAR_DECL:
            decl = decl.canonical
        loc = decl.location
        name = decl.spelling
        if loc.file is None or not name:
            return None
        p = self.path(loc.file)
        return (p, loc.line, loc.column, name) if ours(p, self.src) else None

    def declare(self, decl):
        if decl._kind_id == K.VAR_DECL and decl.canonical != decl:
            return  # a static member's definition outside its class
        key = self.key(decl)
        if key is not None and key not in self.found.fields:
            self.found.fields[key] = (class_name(decl), decl.type.is_const_qualified())

    def use(self, decl, how, where):
        key = self.key(decl)
        if key is None:
            return
        self.found.uses[key] |= how
        if key[3] in self.traced:
            loc = where.location
            self.found.trace.add((key, self.path(loc.file) if loc.file else "?", loc.line, how))

    def reference(self, n):
        target = n.c.referenced
        if target is None:
            # In a template's code, a member of a type not known there: the
            # name is the expression's last word.
            if n.kind in (K.MEMBER_REF_EXPR, K.DECL_REF_EXPR):
                words = [t.spelling for t in self.tu.get_tokens(extent=n.c.extent)
                         if t.kind == ci.TokenKind.IDENTIFIER]
                if words:
                    self.found.unresolved.add(words[-1])
            return
        tk = target._kind_id
        if tk != K.FIELD_DECL and not (tk == K.VAR_DECL and is_static_member(target)):
            return
        how = self.named_in_initialiser(n) if n.kind == K.MEMBER_REF else self.classify(n)
        self.use(target, how, n.c)

    def named_in_initialiser(self, n):
        """A member named as itself, not in an expression: a constructor's
        initialiser, a braced initialiser's designator, offsetof."""
        p = n.parent
        if p.kind == K.CONSTRUCTOR:
            values = []
            for sib in p.kids[n.index + 1:]:
                if sib._kind_id in K.INITIALISER_END:
                    break
                values.append(sib)
            return 0 if all(constant(v) for v in values) else WRITE
        if p.kind == K.UNEXPOSED_EXPR and p.parent is not None and \
                p.parent.kind == K.INIT_LIST_EXPR:
            return WRITE
        return BOTH

    def aggregate(self, n):
        """The members a braced initialiser gives values to by position."""
        typ = n.c.type.get_canonical()
        decl = typ.get_declaration()
        if decl is None or decl._kind_id not in (K.STRUCT_DECL, K.CLASS_DECL, K.UNION_DECL):
            return
        # A template's instantiation shows no members of its own: the
        # template says its bases and constructors.
        pattern = ci.conf.lib.clang_getSpecializedCursorTemplate(decl)
        kids = children(pattern if pattern is not None else decl)
        if any(k._kind_id == K.CONSTRUCTOR for k in kids):
            return
        bases = sum(1 for k in kids if k._kind_id == K.CXX_BASE_SPECIFIER)
        values = children(n.c)
        for v in values:
            if v._kind_id == K.UNEXPOSED_EXPR:
                first = children(v)
                if first and first[0]._kind_id == K.MEMBER_REF:
                    return  # designated: the designators say which
        for field, _ in zip(typ.get_fields(), values[bases:]):
            self.use(field, WRITE, n.c)

    def decomposition(self, decl):
        """A structured binding ("auto& [a, b] = Record") reads every member
        of the record, and may write them through a reference."""
        if decl.spelling.startswith("["):
            how = binding(decl.type, decl.type)
            for field in strip_reference(decl.type).get_fields():
                self.use(field, how, decl)

    def defaulted_comparison(self, method):
        """A defaulted operator== or <=> reads every member, wherever the
        comparison is made (in the library's algorithms too)."""
        if method.spelling in ("operator==", "operator<=>") and method.is_default_method():
            for field in method.semantic_parent.type.get_canonical().get_fields():
                self.use(field, READ, method)

    def classify(self, n):
        """READ, WRITE or both, from the expressions around a use."""
        node = n
        typ = n.c.type  # the type of the expression climbed to, casts aside
        while True:
            p = node.parent
            if p is None:
                return READ
            pk = p.kind
            if pk in K.TRANSPARENT:
                node = p
            elif pk == K.CONDITIONAL_OPERATOR:
                if node.index == 0:
                    return READ
                node, typ = p, p.c.type
            elif pk == K.MEMBER_REF_EXPR:  # the object of "node.member"
                if typ.get_canonical().kind == ci.TypeKind.POINTER:
                    return READ
                member = p.c.referenced
                if member is None:
                    return BOTH
                if member._kind_id == K.FIELD_DECL:
                    node, typ = p, p.c.type
                    continue
                if member._kind_id in K.METHODS:
                    if member.is_const_method() or member.is_static_method():
                        return READ
                    if member.spelling in MUTATORS and not self.declared_in_src(member):
                        return WRITE
                    return BOTH
                return READ
            elif pk == K.ARRAY_SUBSCRIPT_EXPR:
                if node.index != 0 or not is_array(typ):
                    return READ
                node, typ = p, p.c.type
            elif pk == K.BINARY_OPERATOR:
                op = self.binary_operator(p)
                if op == "," and node.index == 1:
                    node, typ = p, p.c.type
                    continue
                if op is None or op in (".*", "->*"):
                    return BOTH
                return WRITE if op == "=" and node.index == 0 else READ
            elif pk == K.COMPOUND_ASSIGNMENT_OPERATOR:
                if node.index != 0:
                    return READ
                return WRITE | (READ if value_used(p) else 0)
            elif pk == K.UNARY_OPERATOR:
                op = self.unary_operator(p)
                if op in ("++", "--"):
                    return WRITE | (READ if value_used(p) else 0)
                if op == "*" and is_array(typ):
                    node, typ = p, p.c.type
                    continue
                return BOTH if op is None or op == "&" else READ
            elif pk == K.CALL_EXPR:
                return self.argument(p, node, typ)
            elif pk in K.BINDINGS:
                return binding(p.c.type, typ)
            elif pk == K.RETURN_STMT:
                f = p.parent
                while f is not None and f.kind not in K.FUNCTIONS and f.kind != K.LAMBDA_EXPR:
                    f = f.parent
                if f is None or f.kind == K.LAMBDA_EXPR:
                    return READ
                return binding(f.c.result_type, typ)
            elif pk == K.CXX_FOR_RANGE_STMT:
                if node.index == 1 and p.kids[0]._kind_id == K.VAR_DECL:
                    return binding(p.kids[0].type, typ)
                return READ
            elif pk == K.CONSTRUCTOR:
                # Another member's initialiser: a reference member bound to
                # this one may change it.
                for sib in reversed(p.kids[:node.index]):
                    if sib._kind_id == K.MEMBER_REF:
                        member = sib.referenced
                        return binding(member.type, typ) if member is not None else READ
                    if sib._kind_id in (K.TYPE_REF, K.TEMPLATE_REF):
                        return READ
                return READ
            else:
                return READ

    def argument(self, call, node, typ):
        """How a call uses one of its arguments, or the object it is called on."""
        args = list(call.c.get_arguments())
        pos = next((i for i, a in enumerate(args) if same(a, node.c)), None)
        if pos is None:
            return READ  # the function called: a member holding a function pointer
        target = call.c.referenced
        if target is None:
            return BOTH
        ftype = target.type.get_canonical()
        if ftype.kind != ci.TypeKind.FUNCTIONPROTO:
            return BOTH
        params = list(ftype.argument_types())
        if (target._kind_id in K.METHODS and not target.is_static_method()
                and len(args) == len(params) + 1):
            # An operator member: the first argument is its object.
            if pos == 0:
                if target.is_const_method():
                    return READ
                return WRITE if target.spelling == "operator=" else BOTH
            pos -= 1
        if pos >= len(params):
            return READ  # a C variadic argument, passed by value
        return binding(params[pos], typ)

    def declared_in_src(self, decl):
        f = decl.location.file
        return f is not None and self.path(f).startswith(self.src + os.sep)

    def punctuation(self, start, end):
        if start.file is None or end.file is None or start.file.name != end.file.name:
            return []  # a macro's expansion
        rng = ci.SourceRange.from_locations(start, end)
        return [t.spelling for t in self.tu.get_tokens(extent=rng)
                if t.kind == ci.TokenKind.PUNCTUATION and t.spelling not in ("(", ")")]

    def binary_operator(self, p):
        """The operator between a binary expression's operands, or None."""
        if len(p.kids) != 2:
            return None
        found = self.punctuation(p.kids[0].extent.end, p.kids[1].extent.start)
        return found[0] if found else None

    def unary_operator(self, p):
        """A unary expression's operator, before or after its operand, or None."""
        if len(p.kids) != 1:
            return None
        whole, operand = p.c.extent, p.kids[0].extent
        if whole.start.offset == operand.start.offset:
            found = self.punctuation(operand.end, whole.end)
            return found[-1] if found else None
        found = self.punctuation(whole.start, operand.start)
        return found[0] if found else None


def is_static_member(decl):
    parent = decl.semantic_parent
    return parent is not None and parent._kind_id in K.RECORDS


def class_name(decl):
    parts = []
    p = decl.semantic_parent
    while p is not None and p._kind_id in K.RECORDS:
        if p.spelling:
            parts.insert(0, p.spelling)
        p = p.semantic_parent
    return "::".join(parts) or "(anonymous)"


def same(a, b):
    """Whether two cursors are one expression (libclang's own comparison
    tells a call's argument from the same one visited as its child)."""
    if a._kind_id != b._kind_id:
        return False
    x, y = a.extent, b.extent
    return (x.start.offset == y.start.offset and x.end.offset == y.end.offset
            and x.start.file is not None and y.start.file is not None
            and x.start.file.name == y.start.file.name)


def strip_reference(typ):
    t = typ.get_canonical()
    if t.kind in (ci.TypeKind.LVALUEREFERENCE, ci.TypeKind.RVALUEREFERENCE):
        t = t.get_pointee().get_canonical()
    return t


def is_array(typ):
    return typ.get_canonical().kind in (ci.TypeKind.CONSTANTARRAY, ci.TypeKind.INCOMPLETEARRAY,
                                        ci.TypeKind.VARIABLEARRAY, ci.TypeKind.DEPENDENTSIZEDARRAY)


def binding(target, typ):
    """How giving a value of type typ to something of type target uses it:
    a reference that is not const, or a pointer that is not const to an
    array's elements, may change it."""
    t = target.get_canonical()
    if t.kind in (ci.TypeKind.LVALUEREFERENCE, ci.TypeKind.RVALUEREFERENCE):
        return READ if t.get_pointee().is_const_qualified() else BOTH
    if t.kind == ci.TypeKind.POINTER and is_array(typ) and not t.get_pointee().is_const_qualified():
        return BOTH
    return READ


def value_used(p):
    """Whether the value of an increment or compound assignment is used:
    not where it stands as a statement of its own."""
    node = p
    while node.parent is not None and node.parent.kind in K.TRANSPARENT:
        node = node.parent
    q = node.parent
    if q is None:
        return True
    if q.kind in (K.COMPOUND_STMT, K.CASE_STMT, K.DEFAULT_STMT, K.LABEL_STMT):
        return False
    if q.kind in (K.IF_STMT, K.WHILE_STMT, K.SWITCH_STMT):
        return node.index == 0
    if q.kind == K.DO_STMT:
        return node.index == 1
    return True


def constant(cursor):
    """Whether an initialiser's value is a constant: no parameter, variable,
    member, call (a constructor's aside), "this" or allocation in it."""
    stack = [cursor]
    while stack:
        c = stack.pop()
        k = c._kind_id
        if k in (K.CXX_THIS_EXPR, K.CXX_NEW_EXPR, K.LAMBDA_EXPR):
            return False
        if k == K.CALL_EXPR:
            target = c.referenced
            if target is None or target._kind_id != K.CONSTRUCTOR:
                return False
        if k in (K.DECL_REF_EXPR, K.MEMBER_REF_EXPR):
            target = c.referenced
            if target is None or target._kind_id in (K.PARM_DECL, K.FIELD_DECL):
                return False
            if target._kind_id == K.VAR_DECL and not target.type.is_const_qualified():
                return False
        stack.extend(children(c))
    return True


# ---- All the units ----

SCANNER = None


def start_worker(src, traced):
    global SCANNER
    setup_kinds()
    SCANNER = Scanner(src, traced)


def scan_unit(unit):
    return SCANNER.scan(unit)


def collect(build, src, jobs, traced=()):
    """Every member and how the client's code uses it, over all the units;
    traced names the members whose every use is kept."""
    todo = units(build, src)
    out = Findings()
    out.units = len(todo)
    with tempfile.TemporaryDirectory(prefix="check_fields.") as tmp:
        todo = merged(todo, src, tmp)
        out.parsed = len(todo)
        shared = shared_headers(todo, tmp)
        if jobs > 1 and len(todo) > 1:
            with multiprocessing.get_context("fork").Pool(
                    jobs, initializer=start_worker, initargs=(src, tuple(traced))) as pool:
                todo = with_precompiled(todo, shared, pool.map(precompile, shared))
                results = list(pool.imap_unordered(scan_unit, todo))
        else:
            setup_kinds()
            scanner = Scanner(src, traced)
            todo = with_precompiled(todo, shared, [precompile(job) for job in shared])
            results = [scanner.scan(u) for u in todo]
    for r in results:
        out.add(r)
    return out


# ---- The hits and the allow-list ----

def hits_of(found, root):
    """(path, line, Class::Field, kind) of every member that is a hit."""
    out = []
    for key, (cls, const) in found.fields.items():
        path, line, _, name = key
        how = BOTH if name in found.unresolved else found.uses.get(key, 0)
        if how == BOTH or (how == READ and const):
            continue
        out.append((os.path.relpath(path, root), line, f"{cls}::{name}", how))
    return sorted(out)


HEADING = re.compile(r"#\s*(src(?:/[\w./-]*[\w-])?)\s*$")


def read_allow_list(path, root):
    """The rows, Class::Field -> (heading's folder, reason, where), and the
    file's own faults."""
    rows, faults = {}, []
    if not os.path.exists(path):
        return rows, faults
    heading = None
    with open(path) as f:
        for number, line in enumerate(f, 1):
            text = line.strip()
            if text.startswith("#"):
                m = HEADING.fullmatch(text)
                heading = m.group(1) if m else heading
                continue
            if not text:
                continue
            parts = text.split(None, 1)
            where = f"{os.path.relpath(path, root)}:{number}"
            if len(parts) < 2 or "::" not in parts[0]:
                faults.append(f"{where}: a row is \"Class::Field  reason\": {text}")
            elif heading is None:
                faults.append(f"{where}: {parts[0]} stands under no \"# src/<folder>\" heading")
            elif parts[0] in rows:
                faults.append(f"{where}: {parts[0]} is listed twice")
            else:
                rows[parts[0]] = (heading, parts[1], where)
    return rows, faults


def folder_of(path):
    parts = path.split("/")
    return parts[1] if len(parts) > 2 else ""


def within(path, prefix):
    return path == prefix or path.startswith(prefix + "/")


def within_any(path, scopes):
    return any(within(path, scope) for scope in scopes)


def check(found, root, scopes, allow, show_allowed):
    """Prints the hits of the scopes (folders of src/) and the allow-list's
    faults; whether any is left."""
    hits = [h for h in hits_of(found, root) if within_any(h[0], scopes)]
    rows, faults = read_allow_list(allow, root)
    matched = set()
    unexplained = 0
    for path, line, name, how in hits:
        row = rows.get(name)
        if row is not None:
            matched.add(name)
            if not within(path, row[0]):
                faults.append(f"{row[2]}: {name} is declared in {path}, not in {row[0]}/")
        if row is None or show_allowed:
            note = f"  [allowed: {row[1]}]" if row is not None else ""
            print(f"{path}:{line}: {name}: {KINDS[how]}{note}")
        if row is None:
            unexplained += 1
    for name, (heading, _, where) in rows.items():
        if name not in matched and within_any(heading, scopes):
            faults.append(f"{where}: {name} is no hit any more: drop the row")
    for fault in faults:
        print(fault)
    by_kind = collections.Counter(h[3] for h in hits)
    print(f"check_fields: {len(hits)} hits in {', '.join(s + '/' for s in scopes)} ("
          + "; ".join(f"{by_kind[k]} {KINDS[k]}" for k in (WRITE, READ, 0))
          + f"), {len(hits) - unexplained} allow-listed, {unexplained} unexplained"
          + (f", {len(faults)} faults of the allow-list" if faults else ""))
    by_folder = collections.defaultdict(collections.Counter)
    for path, _, _, how in hits:
        by_folder[folder_of(path)][how] += 1
    for folder in sorted(by_folder):
        c = by_folder[folder]
        print(f"  src/{folder:<10} {sum(c.values()):4}  "
              + "  ".join(f"{SHORT[k]} {c[k]:3}" for k in (WRITE, READ, 0)))
    return bool(unexplained or faults)


def print_uses(found, name, root):
    """Each use the check sees of the members called Class::Field."""
    keys = [k for k, (cls, _) in found.fields.items() if f"{cls}::{k[3]}" == name]
    if not keys:
        print(f"check_fields: no member {name} is declared in src/")
        return 1
    how_named = {READ: "read", WRITE: "written", BOTH: "read and written", 0: "named"}
    for key in sorted(keys):
        how = found.uses.get(key, 0)
        summary = ("read and written: a template's code names a member of that name"
                   if key[3] in found.unresolved else KINDS.get(how, "read and written"))
        print(f"{os.path.relpath(key[0], root)}:{key[1]}: {name}: {summary}")
        for _, path, line, use in sorted(u for u in found.trace if u[0] == key):
            print(f"  {os.path.relpath(path, root)}:{line}: {how_named[use]}")
    return 0


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=os.path.join(HERE, "..", "build", "asan"),
                        help="a configured build folder (default build/asan)")
    parser.add_argument("--folder", action="append",
                        help="only the members declared in src/NAME (more than once for more folders)")
    parser.add_argument("--all", action="store_true", help="print the allow-listed hits too")
    parser.add_argument("--uses", metavar="CLASS::FIELD", action="append",
                        help="list every use of the member that the check sees, and how it "
                             "counts (more than once for more members)")
    parser.add_argument("--src", help="the sources (default: src/ of this clone)")
    parser.add_argument("--allow", help="the allow-list (default devtools/check_fields_allow.txt)")
    parser.add_argument("--jobs", type=int, default=None,
                        help="units parsed at a time (default: the cores this process may use)")
    args = parser.parse_args(argv)
    if ci is None:
        print("check_fields: needs libclang's Python bindings (python3-clang-14; "
              "scripts/setup.sh installs it)", file=sys.stderr)
        return 2
    start = time.monotonic()
    src = os.path.realpath(args.src or os.path.join(HERE, "..", "src"))
    root = os.path.dirname(src)
    build = os.path.realpath(args.build)
    if not os.path.exists(os.path.join(build, "compile_commands.json")):
        print(f"check_fields: no compile_commands.json in {build}: configure it first",
              file=sys.stderr)
        return 2
    jobs = args.jobs or len(os.sched_getaffinity(0))
    found = collect(build, src, jobs, [name.rsplit("::", 1)[-1] for name in args.uses or []])
    for unit, errors in found.errors:
        print(f"check_fields: {unit} does not parse:", file=sys.stderr)
        for e in errors:
            print(f"  {e}", file=sys.stderr)
    if found.errors:
        return 2
    if found.units == 0:
        print(f"check_fields: no unit of {build} compiles {src}", file=sys.stderr)
        return 2
    if args.uses:
        return max(print_uses(found, name, root) for name in args.uses)
    scopes = ["src/" + f.strip("/") for f in args.folder] if args.folder else ["src"]
    allow = args.allow or os.path.join(HERE, "check_fields_allow.txt")
    left = check(found, root, scopes, allow, args.all)
    print(f"check_fields: {len(found.fields)} members; {found.units} compile units parsed as "
          f"{found.parsed}, {jobs} at a time, in {time.monotonic() - start:.0f} s "
          f"(parsing {found.seconds[0]:.0f} s, walking {found.seconds[1]:.0f} s)")
    return 1 if left else 0


if __name__ == "__main__":
    sys.exit(main())
