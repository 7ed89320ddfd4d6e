#!/usr/bin/env python3
"""Every file of a unity batch and every header of src/ must compile alone.

The test build compiles a folder's files eight at a time as one unit, so a
file that forgot an include still compiles there when an earlier file of its
batch brought the header in; the release build, file by file, then fails.
Compiling every file alone again would cost as much as a second build, so
this check reads the sources first (the library headers through one
preprocessed unit) and compiles alone, syntax only with its batch's own
compile command, only a file that a batch or an includer may be hiding
something from:

- What the earlier members of B's batch bring in (their own text, their
  includes, the library headers among them) and B's own includes do not is
  all the batch can add to B; for a header, every file outside its includes.
- B is compiled alone when one of those files may declare
  - a name B looks up (unqualified, in a namespace B writes in or opens, or
    behind a namespace) that B and its includes do not declare whole; a
    class they only name ahead ("class Foo;") counts where B uses it as more
    than a pointer or a reference;
  - a name that an alias or macro B uses stands for, or that a member of a
    class whose constructor or destructor B defines is declared with;
  - the class of a member B reaches with "." or "->" that B's includes only
    name ahead: the object's declared type when the object is a plain name
    of known type, else any such class that B names or that a declaration
    of its includes B uses mentions;
  - a name B looks up unqualified through a "using namespace" the batch adds.

Left unseen: names are matched by spelling, so a name declared whole in
B's includes in one namespace covers the same spelling in another scope;
operators, template specialisations and the library's functions found
through their arguments' types; a class needed whole only inside a
template's code (a container's elements destroyed where B never names the
class); the later branches of an #if in the sources.

Usage: check_alone.py BUILD_DIR [--jobs N] [--list]
BUILD_DIR is a configured unity build (its unity/ folder and
compile_commands.json) whose compiler is clang.
"""
import argparse
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys
import time

KEYWORDS = set("""
alignas alignof and and_eq asm auto bitand bitor bool break case catch char
char8_t char16_t char32_t class compl concept const consteval constexpr
constinit const_cast continue co_await co_return co_yield decltype default
delete do double dynamic_cast else enum explicit export extern false final
float for friend goto if inline int long mutable namespace new noexcept not
not_eq nullptr operator or or_eq override private protected public register
reinterpret_cast requires return short signed sizeof static static_assert
static_cast struct switch template this thread_local throw true try typedef
typeid typename union unsigned using virtual void volatile wchar_t while xor
xor_eq __attribute__ __declspec __extension__ __restrict __restrict__
__inline __inline__ __asm__ __volatile__ __typeof__ __alignof__ __int128
_Alignas _Static_assert _Noreturn _Bool
""".split())
TYPE_WORDS = {"int", "char", "bool", "long", "short", "double", "float", "unsigned",
              "signed", "auto", "void", "wchar_t", "char8_t", "char16_t", "char32_t",
              "const", "volatile"}
NOT_TYPE = KEYWORDS - TYPE_WORDS
# Names followed by a parenthesised group that belongs to the declaration's
# type or attributes, not to its declarator.
PAREN_PREFIX = {"decltype", "alignas", "__attribute__", "__declspec", "noexcept",
                "_Alignas", "__typeof__", "typeof", "throw", "__asm__", "asm",
                "requires", "explicit", "sizeof", "alignof"}
SPECIFIERS = {"extern", "static", "inline", "constexpr", "consteval", "constinit",
              "thread_local", "virtual", "explicit", "mutable", "export", "__extension__"}
CLASS_KEYS = {"class", "struct", "union"}
ACCESS = {"public", "private", "protected"}
MACRO_LIKE = re.compile(r"_*[A-Z][A-Z0-9_]*$")
# Names kept for the compiler and the standard library; the sources use none.
RESERVED = re.compile(r"_[A-Z_]|.*__")

LEX = re.compile(r"""
   (?P<pp>^[ \t]*\#[^\n]*)
  |(?P<comment>//[^\n]*|/\*.*?\*/)
  |(?P<raw>(?:u8|u|U|L)?R"(?P<delim>[^()\\\s"]{0,16})\(.*?\)(?P=delim)")
  |(?P<str>(?:u8|u|U|L)?"(?:\\.|[^"\\\n])*")
  |(?P<num>\.?\d(?:[eEpP][+-]|[\w.']|)*)
  |(?P<chr>(?:u8|u|U|L)?'(?:\\.|[^'\\\n])*')
  |(?P<id>[A-Za-z_$][\w$]*)
  |(?P<op>::|->|\.\.\.|<=>|<<=|[=!<+\-*/%&|^]=|&&|\|\||\+\+|--|<<|[^\sA-Za-z_0-9])
  |(?P<ws>[ \t\r\f\v]+|\n)
""", re.X | re.S | re.M)
PP = re.compile(r"[ \t]*#[ \t]*(\w*)[ \t]*(.*)", re.S)
INCLUDE = re.compile(r'(?:"([^"]+)"|<([^>]+)>)')


class Facts:
    """What one file includes, declares and uses. Declarations are kept as
    (namespace, name); "declared" holds what surely is declared whole,
    "offered" whatever a declaration may name (a class named ahead too)."""

    def __init__(self):
        self.includes = []        # (quoted, name, before any code)
        self.lookup = set()       # names looked up unqualified
        self.calls = set()        # names called unqualified (found by argument types too)
        self.qualified = set()    # (scope, name) of "scope::name"
        self.accessed = set()     # member names after . and -> on what is not a plain name
        self.pairs = set()        # (object, member) of "object.member" and "object->member"
        self.types = {}           # local or parameter -> the names of its declared type
                                  # (("of", list) for an element of list)
        self.untyped = set()      # locals and parameters of no known type ("auto x")
        self.completing = set()   # names used where only a whole type will do
        self.locals = set()       # names declared in bodies and parameter lists
        self.opened = set()       # namespaces the file writes in
        self.using_dirs = set()   # (where, N) of "using namespace N;" outside bodies
        self.declared = set()     # (namespace, name) declared whole
        self.offered = set()      # (namespace, name) perhaps declared
        self.aliases = {}         # alias or macro -> the names it stands for
        self.triggers = {}        # name a declaration may declare -> names it mentions
        self.members = {}         # class -> member names
        self.mentions = {}        # class -> names its members' declarations mention
        self.bases = {}           # class -> base class names
        self.classes = set()      # classes defined here
        self.defines_for = set()  # classes whose members are defined here
        self.constructs = set()   # classes whose constructor or destructor is defined here


def lex(text):
    """The code tokens as (kind, text) and the directives as (name, rest,
    index of the next token), the first branch of each conditional only."""
    text = text.replace("\\\r\n", "").replace("\\\n", "")
    tokens = []
    directives = []
    skipped = []
    for m in LEX.finditer(text):
        kind = m.lastgroup
        if kind == "pp":
            line = re.sub(r"/\*.*?\*/|//.*", "", m.group())
            d = PP.match(line)
            name, rest = (d.group(1), d.group(2).strip()) if d else ("", "")
            if name in ("if", "ifdef", "ifndef"):
                skipped.append(False)
            elif name in ("elif", "else", "elifdef", "elifndef"):
                if skipped:
                    skipped[-1] = True
            elif name == "endif":
                if skipped:
                    skipped.pop()
            elif not any(skipped):
                directives.append((name, rest, len(tokens)))
            continue
        if any(skipped) or kind in ("ws", "comment", "num"):
            continue
        if kind in ("str", "raw", "chr"):
            tokens.append(("str", '""'))
        else:
            tokens.append((kind, m.group()))
    return tokens, directives


def skip_group(toks, i, open_, close):
    """The index after the group that opens at toks[i]."""
    depth = 0
    while i < len(toks):
        t = toks[i][1]
        if t == open_:
            depth += 1
        elif t == close:
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    return i


def skip_angles(toks, i):
    """The index after the <...> that opens at toks[i] (parentheses shield
    comparisons inside it)."""
    depth = paren = 0
    while i < len(toks):
        t = toks[i][1]
        if t == "(":
            paren += 1
        elif t == ")":
            paren -= 1
        elif paren == 0 and t == "<":
            depth += 1
        elif paren == 0 and t == ">":
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    return i


def strip_prefix(toks):
    """The statement without template headers, attributes, specifiers and
    macro-looking names in front."""
    i = 0
    n = len(toks)
    while i < n:
        kind, t = toks[i]
        nxt = toks[i + 1][1] if i + 1 < n else ""
        if t == "template" and nxt == "<":
            i = skip_angles(toks, i + 1)
        elif t == "[" and nxt == "[":
            i = skip_group(toks, i, "[", "]")
        elif t in PAREN_PREFIX and nxt == "(":
            i = skip_group(toks, i + 1, "(", ")")
        elif t in SPECIFIERS or t == "friend":
            i += 1
        elif kind == "id" and t not in KEYWORDS and MACRO_LIKE.match(t) and i + 1 < n and (
                toks[i + 1][0] == "id" or nxt == "("):
            i = skip_group(toks, i + 1, "(", ")") if nxt == "(" else i + 1
        else:
            break
    return toks[i:]


def plain_name(toks, i):
    """toks[i] when it is an unqualified name (not a keyword or member)."""
    if i < 0 or i >= len(toks) or toks[i][0] != "id" or toks[i][1] in KEYWORDS:
        return None
    if i > 0 and toks[i - 1][1] in ("::", ".", "->", "~", "operator"):
        return None
    return toks[i][1]


def declared_name(toks):
    """The name a statement surely declares, or None."""
    if not toks:
        return None
    first = toks[0][1]
    if first == "using":
        if len(toks) > 2 and toks[2][1] == "=":
            return plain_name(toks, 1)
        if len(toks) > 1 and toks[1][1] != "namespace" and toks[-1][0] == "id":
            return toks[-1][1]
        return None
    if first == "typedef":
        if toks[-1][0] == "id" and toks[-1][1] not in KEYWORDS:
            return toks[-1][1]
        for i in range(len(toks) - 3):
            if toks[i][1] == "(" and toks[i + 1][1] in ("*", "&") and toks[i + 3][1] == ")":
                return plain_name(toks, i + 2)
        return None
    if first in ("static_assert", "namespace", "friend", "concept"):
        return None
    i = 0
    while i < len(toks):
        t = toks[i][1]
        nxt = toks[i + 1][1] if i + 1 < len(toks) else ""
        if t == "operator":
            return None
        if t in PAREN_PREFIX and nxt == "(":
            i = skip_group(toks, i + 1, "(", ")")
            continue
        if t == "[" and nxt == "[":
            i = skip_group(toks, i, "[", "]")
            continue
        if t == "<" and i > 0 and toks[i - 1][0] == "id":
            i = skip_angles(toks, i)
            continue
        if t in ("(", "=", "[", "{", ",", ":", ";"):
            if t == "(" and nxt in ("*", "&"):
                # A pointer to a function: its name stands inside the group.
                if i + 3 < len(toks) and toks[i + 3][1] == ")":
                    return plain_name(toks, i + 2)
                return None
            return plain_name(toks, i - 1)
        i += 1
    return plain_name(toks, len(toks) - 1)


def declared_names(toks):
    """The names a statement surely declares: the first declarator's, and
    for variables each further declarator's ("int a = 1, b;"), or each name
    of "using a::b, a::c;"."""
    if len(toks) > 2 and toks[0][1] == "using" and toks[1][1] != "namespace" and toks[2][1] != "=":
        return {t for i, (k, t) in enumerate(toks)
                if k == "id" and (i + 1 == len(toks) or toks[i + 1][1] == ",")}
    first = declared_name(toks)
    if not first or toks[0][1] in ("using", "typedef"):
        return {first} if first else set()
    names = {first}
    i = next(k for k, (_, t) in enumerate(toks) if t == first and plain_name(toks, k))
    if i + 1 < len(toks) and toks[i + 1][1] == "(":
        return names  # a function
    depth = 0
    for j in range(i + 1, len(toks)):
        t = toks[j][1]
        if t in ("(", "[", "{"):
            depth += 1
        elif t in (")", "]", "}"):
            depth -= 1
        elif t == "," and depth == 0:
            k = j + 1
            while k < len(toks) and toks[k][1] in ("*", "&", "&&", "const"):
                k += 1
            after = toks[k + 1][1] if k + 1 < len(toks) else ";"
            if after in ("=", ",", ";", "[", "{") and plain_name(toks, k):
                names.add(toks[k][1])
    return names


def mentioned(toks):
    """The names of a declaration that can matter to a user of it: all but
    the parameters' own names."""
    out = set()
    paren = 0
    for i, (kind, t) in enumerate(toks):
        if t == "(":
            paren += 1
        elif t == ")":
            paren -= 1
        elif kind == "id" and t not in KEYWORDS:
            nxt = toks[i + 1][1] if i + 1 < len(toks) else ""
            if paren > 0 and nxt in (",", ")", "=", "[") and i > 0 and \
                    toks[i - 1][1] not in ("(", ",", "::"):
                continue
            out.add(t)
    return out


def type_before(toks, i):
    """The names of the type written before the declarator at toks[i]:
    "Foo* x" gives Foo, "std::vector<Foo> x" vector and Foo, "auto x" none."""
    j = i - 1
    while j >= 0 and toks[j][1] in ("*", "&", "&&", "const", "volatile"):
        j -= 1
    if j < 0:
        return set()
    if toks[j][1] != ">":
        return {toks[j][1]} if toks[j][0] == "id" and toks[j][1] not in KEYWORDS else set()
    names = set()
    depth = 0
    while j >= 0:
        t = toks[j][1]
        if t == ">":
            depth += 1
        elif t == "<":
            depth -= 1
            if depth == 0:
                if j > 0 and toks[j - 1][0] == "id":
                    names.add(toks[j - 1][1])
                break
        elif toks[j][0] == "id" and t not in KEYWORDS:
            names.add(t)
        j -= 1
    return names


def note_type(facts, toks, i):
    """Records the declared type of the local or parameter at toks[i]; "for
    (auto& x : list)" gives x the names of list's type."""
    if facts is None:
        return
    types = type_before(toks, i)
    name = toks[i][1]
    if types:
        facts.types.setdefault(name, set()).update(types)
    elif i + 3 < len(toks) and toks[i + 1][1] == ":" and toks[i + 2][0] == "id" and \
            toks[i + 3][1] == ")":
        facts.types.setdefault(name, set()).add(("of", toks[i + 2][1]))
    else:
        facts.untyped.add(name)


def parameters(toks, facts=None):
    """The parameters' names in the parenthesised groups of a declaration
    (a function's, or those of a pointer to function): a name after a type
    and before ",", ")", "=" or "[", or in "(&name)" and "(*name)" inside
    them (their types noted in facts)."""
    out = set()
    depth = 0
    for i, (kind, t) in enumerate(toks):
        if t == "(":
            depth += 1
        elif t == ")":
            depth -= 1
        elif depth > 0 and kind == "id" and t not in KEYWORDS and i + 1 < len(toks) and \
                toks[i + 1][1] in (",", ")", "=", "["):
            prev = toks[i - 1][1]
            if prev not in ("(", ",", "::", "<") or (
                    prev in ("&", "*") and i >= 2 and toks[i - 2][1] == "(" and depth > 1):
                out.add(t)
                note_type(facts, toks, i)
    return out


def completing(toks, header=False):
    """The names toks use where only a whole type will do: not only as a
    pointer, a reference or a name passed on (nor, in a header, as a
    template's argument: std::unique_ptr<Foo> needs Foo whole only where
    it is destroyed)."""
    passed = ("*", "&", "&&", ",", ")", ";", "...", ">") if header else \
        ("*", "&", "&&", ",", ")", ";", "...")
    out = set()
    for i, (kind, t) in enumerate(toks):
        if kind == "id" and t not in KEYWORDS:
            nxt = toks[i + 1][1] if i + 1 < len(toks) else ";"
            prev = toks[i - 1][1] if i else ""
            if prev in ("new", "sizeof", "alignof"):
                out.add(t)
            elif nxt in passed:
                continue
            elif header and toks[i + 1][0] == "id" and i + 2 < len(toks) and toks[i + 2][1] == "(":
                continue  # the type a function declared here returns
            else:
                out.add(t)
    return out


def candidates(toks):
    """The names a declaration may declare: each name standing where a
    declarator can end, outside parameter lists."""
    if toks and toks[0][1] in ("typedef", "using"):
        return {t for k, t in toks if k == "id" and t not in KEYWORDS}
    out = set()
    paren = 0
    for i, (kind, t) in enumerate(toks):
        if t == "(":
            paren += 1
        elif t == ")":
            paren -= 1
        elif kind == "id" and t not in KEYWORDS and (paren == 0 or (
                paren == 1 and i >= 2 and toks[i - 1][1] in ("*", "&", "^")
                and toks[i - 2][1] == "(")):
            if i > 0 and toks[i - 1][1] in ("::", ".", "->"):
                continue
            nxt = toks[i + 1] if i + 1 < len(toks) else ("op", ";")
            if nxt[1] in ("(", "=", ";", "[", "{", ",", ":", ")", "}") or (
                    nxt[0] == "id" and (MACRO_LIKE.match(nxt[1]) or nxt[1].startswith("__")
                                        or nxt[1] in ("const", "override", "final", "noexcept"))):
                out.add(t)
    return out


def offered_names(toks):
    """Every name a namespace-scope statement may declare: the names outside
    parameter lists and initialisers that stand behind no qualifier."""
    if toks and toks[0][1] == "using":
        name = declared_name(toks)
        if len(toks) > 2 and toks[2][1] == "=":
            return {name} if name else set()
        return {t for k, t in toks if k == "id" and t not in KEYWORDS}
    out = set()
    keep = []
    init = False
    for i, (kind, t) in enumerate(toks):
        if t == "(":
            declarator = i + 1 < len(toks) and toks[i + 1][1] in ("*", "&", "^")
            keep.append(declarator or (bool(keep) and keep[-1]))
            continue
        if t == ")":
            if keep:
                keep.pop()
                if not keep and not init and i + 1 < len(toks) and toks[i + 1][1] != "(":
                    # A function's parameter list has closed: what follows
                    # (qualifiers, a trailing return type, member
                    # initialisers) declares nothing.
                    opened = next((k for k in range(i) if toks[k][1] == "("), None)
                    if opened is not None and toks[opened + 1][1] not in ("*", "&", "^"):
                        break
            continue
        if not keep and t == "=":
            init = True
        elif not keep and t == ",":
            init = False
        elif not init and kind == "id" and t not in KEYWORDS and (not keep or keep[-1]):
            if i == 0 or toks[i - 1][1] not in ("::", ".", "->"):
                out.add(t)
    return out


def class_head(toks):
    """(name or None, bases) when the statement opens a class body."""
    toks = strip_prefix(toks)
    if not toks or toks[0][1] not in CLASS_KEYS:
        return None
    i = 1
    n = len(toks)
    while i < n:
        t = toks[i][1]
        nxt = toks[i + 1][1] if i + 1 < n else ""
        if t == "[" and nxt == "[":
            i = skip_group(toks, i, "[", "]")
        elif t in PAREN_PREFIX and nxt == "(":
            i = skip_group(toks, i + 1, "(", ")")
        elif toks[i][0] == "id" and MACRO_LIKE.match(t) and i + 1 < n and toks[i + 1][0] == "id":
            i += 1
        else:
            break
    name = None
    qualified = False
    while i < n and toks[i][0] == "id" and toks[i][1] != "final":
        name = toks[i][1]
        i += 1
        if i < n and toks[i][1] == "::":
            qualified = True
            i += 1
        else:
            break
    if i < n and toks[i][1] == "<":
        i = skip_angles(toks, i)
    if i < n and toks[i][1] == "final":
        i += 1
    if i < n and toks[i][1] != ":":
        return None
    bases = [t for k, t in toks[i + 1:] if k == "id" and t not in KEYWORDS]
    return (None if qualified else name), bases


def out_of_line_owner(toks):
    """Foo of "... Foo::Bar(" or "Foo::~Foo(" declaring a member out of line."""
    i = 0
    while i < len(toks):
        t = toks[i][1]
        if t == "<" and i > 0 and toks[i - 1][0] == "id":
            i = skip_angles(toks, i)
            continue
        if t in PAREN_PREFIX and i + 1 < len(toks) and toks[i + 1][1] == "(":
            i = skip_group(toks, i + 1, "(", ")")
            continue
        if t in ("=", ";", "{"):
            return None
        if t == "(":
            j = i - 1
            if j >= 1 and toks[j - 1][1] == "~":
                j -= 1
            if j >= 2 and toks[j - 1][1] == "::" and toks[j - 2][0] == "id":
                return toks[j - 2][1]
            if j >= 3 and toks[j - 1][1] == "::" and toks[j - 2][1] == ">":
                k = j - 2
                depth = 0
                while k >= 0:
                    if toks[k][1] == ">":
                        depth += 1
                    elif toks[k][1] == "<":
                        depth -= 1
                        if depth == 0:
                            break
                    k -= 1
                return toks[k - 1][1] if k >= 1 and toks[k - 1][0] == "id" else None
            return None
        i += 1
    return None


def namespace_words(head):
    """The names of "namespace a::b" up to any attribute."""
    names = []
    for kind, w in head[1:]:
        if w in ("__attribute__", "(", "[", "=") or (kind == "id" and MACRO_LIKE.match(w)):
            break
        if kind == "id" and w not in KEYWORDS and not RESERVED.match(w):
            names.append(w)
    return names


def constructor_of(toks, owner):
    """Whether toks declare owner's constructor or destructor out of line."""
    for i in range(2, len(toks) - 1):
        if toks[i][1] == owner and toks[i + 1][1] == "(" and toks[i - 1][1] in ("::", "~") \
                and (toks[i - 1][1] == "~" or toks[i - 2][1] == owner):
            return True
    return False


class Parser:
    """Walks tokens through namespaces, class bodies and function bodies,
    recording each declaration of namespace or class scope in the Facts of
    the file the tokens came from."""

    def __init__(self, system):
        self.system = system

    def record(self, facts, stmt, frame, where):
        if not stmt:
            return
        body = ("id", "{}") in stmt
        toks = [tk for tk in stmt if tk != ("id", "{}")]
        head = strip_prefix(toks)
        words = [w for _, w in head]
        if words[:2] == ["using", "namespace"]:
            names = [w for k, w in head[2:] if k == "id"]
            if names and frame == "ns":
                facts.using_dirs.add((where, names[-1]))
            return
        if frame == "ns":
            ns, cls = where, None
        else:
            ns, cls = where
        if not body and len(head) >= 2 and head[0][1] in CLASS_KEYS | {"enum"} and all(
                k == "id" or w in ("::", ":", "<", ">", ",") for k, w in head):
            # "class Foo;" names a class ahead: the name, not a whole type;
            # "enum class Foo : int;" declares a whole type.
            name = head[-1][1] if head[0][1] != "enum" or ":" not in words else \
                words[words.index(":") - 1]
            if head[0][1] == "enum":
                if frame == "ns":
                    facts.declared.add((ns, name))
                else:
                    facts.members.setdefault(cls, set()).add(name)
            if frame == "ns":
                facts.offered.add((ns, name))
            return
        params = 0  # past the template headers in front, whose "class T" are parameters
        while params < len(toks) and toks[params][1] == "template":
            params = skip_angles(toks, params + 1)
        for i in range(params, len(toks) - 2):
            # "std::unique_ptr<class Foo>" names Foo ahead in the namespace.
            if toks[i][1] in CLASS_KEYS and toks[i + 1][0] == "id" and \
                    toks[i + 2][1] not in ("{", ":", "<") and (i == 0 or toks[i - 1][1] != "friend"):
                facts.offered.add((ns, toks[i + 1][1]))
        if body:
            after = toks[stmt.index(("id", "{}")):]
            names = {after[j][1] for j in range(len(after) - 1)
                     if after[j][0] == "id" and after[j][1] not in KEYWORDS
                     and after[j + 1][1] in (";", "=", "[", ",", "{")}
        else:
            names = declared_names(head)
            if frame == "ns":
                owner = out_of_line_owner(head)
                if owner:
                    facts.defines_for.add(owner)
                    if constructor_of(head, owner):
                        facts.constructs.add(owner)
        if words[:1] in (["typedef"], ["using"]) and names and (
                not self.system or (frame == "ns" and toks[0][1] != "template")):
            said = completing(head) - names
            for name in names:
                facts.aliases.setdefault(name, set()).update(said)
        if not self.system:
            facts.locals |= parameters(head, facts)
            said = mentioned(head)
            for cand in candidates(head):
                facts.triggers.setdefault(cand, set()).update(said)
        if frame == "class":
            facts.members.setdefault(cls, set()).update(names)
            if not self.system:
                facts.mentions.setdefault(cls, set()).update(completing(head) - names)
        else:
            facts.declared.update((ns, n) for n in names)
            facts.offered.update((ns, n) for n in offered_names(head))

    def run(self, toks, switches):
        """switches: (token index, Facts) in order, the first at index 0."""
        frames = [("ns", "")]
        paused = []
        stmt = []
        inner = []  # the statement so far inside a body, for a class defined there
        paren = 0
        n = len(toks)
        switch = 0
        facts = switches[0][1]
        i = 0
        while i < n:
            while switch < len(switches) and switches[switch][0] <= i:
                facts = switches[switch][1]
                switch += 1
            kind, t = toks[i]
            frame, where = frames[-1]
            i += 1
            if frame == "body":
                if t == "{":
                    cls = class_head(inner) if inner and not self.system else None
                    if cls is not None and cls[0]:
                        # A class of a function's own: its members count.
                        facts.classes.add(cls[0])
                        facts.locals.add(cls[0])
                        facts.bases.setdefault(cls[0], set()).update(cls[1])
                        paused.append([])
                        frames.append(("class", ("", cls[0])))
                    else:
                        frames.append(frames[-1])
                    inner = []
                elif t == "}":
                    frames.pop()
                    inner = []
                elif t == ";":
                    inner = []
                else:
                    inner.append(toks[i - 1])
                continue
            if frame == "enum":
                scoped, ns, owner = where
                if t == "}":
                    frames.pop()
                    stmt = paused.pop()
                elif t == "{":
                    frames.append(("body", None))
                elif kind == "id" and t not in KEYWORDS and toks[i - 2][1] in ("{", ",") and \
                        i < n and toks[i][1] in ("=", ",", "}"):
                    if scoped or owner is not None:
                        facts.members.setdefault(owner, set()).add(t)
                    facts.locals.add(t)
                    if not scoped and owner is None:
                        facts.declared.add((ns, t))
                        facts.offered.add((ns, t))
                continue
            if t == "(":
                paren += 1
                stmt.append(toks[i - 1])
            elif t == ")":
                paren = max(0, paren - 1)
                stmt.append(toks[i - 1])
            elif paren > 0 and t == "{":
                frames.append(("body", None))  # a lambda or braced value in parentheses
            elif paren > 0 and t in (";", "}"):
                paren = 0
                stmt = []
            elif t == ";":
                self.record(facts, stmt, frame, where)
                stmt = []
            elif t == ":" and frame == "class" and len(stmt) == 1 and stmt[0][1] in ACCESS:
                stmt = []
            elif t == "}":
                self.record(facts, stmt, frame, where)
                if len(frames) > 1:
                    frames.pop()
                stmt = paused.pop() if frame == "class" and paused else []
                paren = 0
                inner = []
            elif t == "{":
                stmt = self.open_brace(facts, stmt, frame, where, frames, paused)
            else:
                stmt.append(toks[i - 1])

    def open_brace(self, facts, stmt, frame, where, frames, paused):
        ns = where if frame == "ns" else where[0]
        head = strip_prefix(stmt)
        words = [w for _, w in head]
        if words[:1] == ["namespace"]:
            names = namespace_words(head)
            inner = "::".join(([ns] if ns else []) + names)
            for name in names:
                facts.declared.add((ns, name))
                facts.offered.add((ns, name))
            if not self.system and inner:
                facts.opened.add(inner)
            frames.append(("ns", inner))
            return []
        if [w for _, w in stmt] == ["extern", '""']:
            frames.append(("ns", ns))
            return []
        cls = class_head(stmt)
        if cls is not None:
            name, bases = cls
            if name:
                facts.classes.add(name)
                facts.bases.setdefault(name, set()).update(bases)
                if frame == "ns":
                    facts.declared.add((ns, name))
                    facts.offered.add((ns, name))
                else:
                    facts.members.setdefault(where[1], set()).add(name)
            paused.append(stmt + [("id", "{}")])
            frames.append(("class", (ns, name)))
            return []
        if "enum" in words[:2]:
            j = words.index("enum")
            scoped = len(words) > j + 1 and words[j + 1] in ("class", "struct")
            rest = [w for k, w in head[j + 1:] if k == "id" and w not in KEYWORDS]
            name = rest[0] if rest else None
            if name:
                if frame == "ns":
                    facts.declared.add((ns, name))
                    facts.offered.add((ns, name))
                else:
                    facts.members.setdefault(where[1], set()).add(name)
            owner = name if scoped else (None if frame == "ns" else where[1])
            paused.append(stmt + [("id", "{}")])
            frames.append(("enum", (scoped, ns, owner)))
            return []
        depth = 0
        has_paren = has_init = False
        for k, w in stmt:
            if w == "(":
                if depth == 0:
                    has_paren = True
                depth += 1
            elif w == ")":
                depth -= 1
            elif w == "=" and depth == 0:
                has_init = True
        if has_init or not has_paren:
            frames.append(("body", None))  # a braced value: the statement goes on
            return stmt
        self.record(facts, stmt, frame, where)
        frames.append(("body", None))
        return []


def local_names(toks, facts):
    """Names declared inside bodies and template headers ("Foo bar =",
    "int i;", "auto [a, b]", a lambda's parameters): an unqualified use of
    them needs no include."""
    for i in range(1, len(toks) - 1):
        kind, t = toks[i]
        if kind != "id" or t in KEYWORDS:
            continue
        nxt = toks[i + 1][1]
        prev_kind, prev = toks[i - 1]
        if prev_kind == "id" and prev not in NOT_TYPE and \
                nxt in ("=", ";", "(", "{", ",", ":", ")", "["):
            facts.locals.add(t)
        elif prev in ("*", "&", "&&", ">") and nxt in ("=", ";", "{", ":") and i >= 2 and (
                toks[i - 2][0] == "id" and toks[i - 2][1] not in NOT_TYPE or toks[i - 2][1] == ">"):
            facts.locals.add(t)
        else:
            continue
        note_type(facts, toks, i)
        # The further declarators of the same declaration: "int a = 1, b, c;".
        depth = 0
        j = i + 1
        while j < len(toks):
            u = toks[j][1]
            if u in ("(", "[", "{"):
                depth += 1
            elif u in (")", "]", "}"):
                depth -= 1
                if depth < 0:
                    break
            elif u == ";" and depth == 0:
                break
            elif u == "," and depth == 0:
                k = j + 1
                while k < len(toks) and toks[k][1] in ("*", "&", "&&"):
                    k += 1
                if k + 1 < len(toks) and toks[k][0] == "id" and toks[k][1] not in KEYWORDS and \
                        toks[k + 1][1] in ("=", ",", ";", "[", "{", "("):
                    facts.locals.add(toks[k][1])
                    facts.types.setdefault(toks[k][1], set()).update(type_before(toks, i))
                else:
                    break
            j += 1
    for i in range(len(toks) - 1):
        if toks[i][1] == "template" and toks[i + 1][1] == "<":
            end = skip_angles(toks, i + 1)
            for j in range(i + 2, min(end, len(toks) - 1)):
                if toks[j][0] == "id" and toks[j + 1][1] in (",", ">", "=") and \
                        toks[j - 1][1] not in ("<", ",", "="):
                    facts.locals.add(toks[j][1])
        elif toks[i][1] == "auto" and toks[i + 1][1] in ("[", "&", "&&"):
            j = i + 1
            while j < len(toks) and toks[j][1] not in ("]", "=", ";", "("):
                if toks[j][0] == "id":
                    facts.locals.add(toks[j][1])
                    facts.untyped.add(toks[j][1])
                j += 1
        elif toks[i][1] == "using" and i + 2 < len(toks) and toks[i + 2][1] == "=" and \
                toks[i + 1][0] == "id":
            facts.locals.add(toks[i + 1][1])
        elif toks[i][1] == "]" and toks[i + 1][1] == "(":
            facts.locals |= parameters(toks[i + 1:skip_group(toks, i + 1, "(", ")")], facts)


def add_macro(facts, rest, aliases):
    m = re.match(r"([A-Za-z_]\w*)(\([^)]*\))?(.*)", rest, re.S)
    if m:
        facts.declared.add(("", m.group(1)))
        facts.offered.add(("", m.group(1)))
        if aliases:
            params = set(re.findall(r"\w+", m.group(2) or ""))
            body = set(re.findall(r"[A-Za-z_]\w*", m.group(3))) - KEYWORDS - params
            facts.aliases.setdefault(m.group(1), set()).update(body)


def parse(text, header=False):
    """The Facts of one source file."""
    facts = Facts()
    toks, directives = lex(text)
    for name, rest, pos in directives:
        if name in ("include", "include_next"):
            m = INCLUDE.match(rest)
            if m:
                quoted = m.group(1) is not None
                facts.includes.append((quoted, m.group(1) or m.group(2), pos == 0))
        elif name == "define":
            add_macro(facts, rest, True)
    for i, (kind, t) in enumerate(toks):
        if kind != "id" or t in KEYWORDS:
            continue
        prev = toks[i - 1][1] if i else ""
        if prev == "::":
            scope = toks[i - 2][1] if i >= 2 and toks[i - 2][0] == "id" else ""
            if i >= 2 and toks[i - 2][1] == ">":
                continue  # a member of a template's instance
            facts.qualified.add((scope, t))
        elif prev in (".", "->"):
            obj = toks[i - 2] if i >= 2 else ("op", "")
            if obj[0] == "id" and (i < 3 or toks[i - 3][1] not in (".", "->", "::")):
                facts.pairs.add((obj[1], t))
            else:
                facts.accessed.add(t)
        elif i + 1 < len(toks) and toks[i + 1][1] == "(":
            facts.calls.add(t)
        else:
            facts.lookup.add(t)
    # TEST_F(Fixture, Name) bodies are member functions of a class derived
    # from the fixture.
    for i in range(len(toks) - 2):
        if toks[i][1] in ("TEST_F", "TEST_P", "TYPED_TEST", "TYPED_TEST_P") and toks[i + 1][1] == "(":
            facts.defines_for.add(toks[i + 2][1])
    facts.completing = completing(toks, header)
    local_names(toks, facts)
    Parser(False).run(toks, [(0, facts)])
    return facts


def parse_preprocessed(text):
    """The Facts of each file a preprocessed unit (with line markers and
    "#define" lines) holds, by the file's real path."""
    toks, directives = lex(text)
    by_path = {}
    switches = [(0, Facts())]
    for name, rest, pos in directives:
        if name.isdigit():
            m = re.match(r'"([^"]*)"', rest)
            if m:
                path = os.path.realpath(m.group(1)) if m.group(1).startswith("/") else m.group(1)
                facts = by_path.setdefault(path, Facts())
                switches.append((pos, facts))
        elif name == "define":
            add_macro(switches[-1][1], rest, False)
    Parser(True).run(toks, switches)
    return by_path


def read(path):
    with open(path, encoding="latin-1") as f:
        return f.read()


def parse_file(path):
    try:
        return path, parse(read(path), path.endswith(".h"))
    except (OSError, RecursionError):
        return path, Facts()


def library_headers(job):
    """The Facts of every library header the names reach, from one
    preprocessed unit that includes them all, and the files each name's
    include reads (from the compiler's account of the includes it follows
    and the ones it skips as already read)."""
    command, directory, names = job
    text = "".join(f"#include <{n}>\n" for n in names)
    run = subprocess.run(command + ["-E", "-dD", "-H", "-fshow-skipped-includes", "-x", "c++", "-"],
                         cwd=directory, input=text, capture_output=True, text=True)
    if run.returncode != 0:
        raise SystemExit(f"check_alone: the library headers do not preprocess:\n{run.stderr}")
    edges = {}
    stack = []
    tops = []
    for line in run.stderr.splitlines():
        m = re.match(r"(\.+) (.*)", line)
        if not m:
            continue
        depth = len(m.group(1))
        path = os.path.realpath(m.group(2))
        del stack[depth - 1:]
        if stack:
            edges.setdefault(stack[-1], set()).add(path)
        else:
            tops.append((m.group(2), path))
        stack.append(path)
    # The unit's own includes in order, among other files the compiler
    # reads first (a sanitizer's list).
    tops = iter(tops)
    reads = {}
    for name in names:
        top = next(path for shown, path in tops if shown.endswith("/" + name))
        seen = {top}
        todo = [top]
        while todo:
            for nxt in edges.get(todo.pop(), ()):
                if nxt not in seen:
                    seen.add(nxt)
                    todo.append(nxt)
        reads[name] = seen
    return parse_preprocessed(run.stdout), reads


class Tree:
    """The sources, the library headers they reach and what each declares;
    sets of files are integers with a bit per file."""

    def __init__(self, src, command, directory, jobs):
        self.src = src
        self.paths = []
        self.number = {}
        self.facts = []
        project = []
        for folder, _, names in os.walk(src):
            project += [os.path.join(folder, n) for n in names if n.endswith((".h", ".cpp", ".inc"))]
        project.sort()
        # The library headers: every <name> included, and every "name" that
        # is no file of the sources.
        angles = set()
        for path in project:
            for quoted, name in re.findall(r'^[ \t]*#[ \t]*include[ \t]*(["<])([^">]+)', read(path), re.M):
                if quoted == "<" or not any(os.path.exists(os.path.join(base, name))
                                            for base in (os.path.dirname(path), src)):
                    angles.add(name)
        angles = sorted(angles)
        with concurrent.futures.ProcessPoolExecutor(jobs) as pool:
            libraries = pool.submit(library_headers, (command, directory, angles))
            for path, facts in pool.map(parse_file, project, chunksize=32):
                self.add(path, facts)
            self.project_count = len(self.paths)
            library, reads = libraries.result()
        for path, facts in sorted(library.items()):
            if path.startswith("/") and path not in self.number:
                self.add(path, facts)
        self.system_of = {name: sum(1 << self.number[p] for p in files if p in self.number)
                          for name, files in reads.items()}
        self.index()
        self.closures = {}

    def add(self, path, facts):
        self.number[path] = len(self.paths)
        self.paths.append(path)
        self.facts.append(facts)

    def resolve(self, fid, name):
        for base in (os.path.dirname(self.paths[fid]), self.src):
            number = self.number.get(os.path.normpath(os.path.join(base, name)))
            if number is not None and number < self.project_count:
                return number
        return None

    def index(self):
        self.declared_by = {}   # name -> {namespace: files}
        self.offered_by = {}
        self.aliases = {}       # name -> [(file bit, names)]
        self.triggers = {}
        self.members = {}       # class -> [(file bit, names)]
        self.mentions = {}
        self.bases = {}
        self.derived = {}       # class -> classes naming it a base
        self.having = {}        # member name -> classes declaring it
        self.namespaces = set()
        self.directive_files = []
        for fid, facts in enumerate(self.facts):
            bit = 1 << fid
            for ns, name in facts.declared:
                by_ns = self.declared_by.setdefault(name, {})
                by_ns[ns] = by_ns.get(ns, 0) | bit
            for ns, name in facts.offered:
                by_ns = self.offered_by.setdefault(name, {})
                by_ns[ns] = by_ns.get(ns, 0) | bit
                self.namespaces.update(ns.split("::"))
            for table, own in ((self.aliases, facts.aliases), (self.members, facts.members),
                               (self.triggers, facts.triggers),
                               (self.mentions, facts.mentions), (self.bases, facts.bases)):
                for key, names in own.items():
                    table.setdefault(key, []).append((bit, names))
            for cls, names in facts.members.items():
                if cls is None:
                    continue
                for name in names:
                    self.having.setdefault(name, set()).add(cls)
            for cls, names in facts.bases.items():
                for base in names:
                    self.derived.setdefault(base, set()).add(cls)
            if facts.using_dirs:
                self.directive_files.append(fid)

    def closure(self, fid, early_only=False):
        """The file and every file it includes, directly or not (only
        through its includes ahead of any code when early_only)."""
        key = (fid, early_only)
        if key not in self.closures:
            self.closures[key] = 1 << fid  # an include cycle ends here
            bits = 1 << fid
            for quoted, name, early in self.facts[fid].includes:
                if early or not early_only:
                    target = self.resolve(fid, name) if quoted else None
                    bits |= self.closure(target) if target is not None else \
                        self.system_of.get(name, 0)
            self.closures[key] = bits
        return self.closures[key]

    def whole(self, name, files, allowed=None):
        """Whether files declare name whole in a namespace allowed admits."""
        return any(bits & files and (allowed is None or allowed(ns))
                   for ns, bits in self.declared_by.get(name, {}).items())

    def offering(self, name, files, allowed=None):
        """A file of files that may declare name in an allowed namespace."""
        for ns, bits in self.offered_by.get(name, {}).items():
            if bits & files and (allowed is None or allowed(ns)):
                return self.paths[(bits & files & -(bits & files)).bit_length() - 1]
        return None

    def members_of(self, classes, own):
        """The members, with the bases' members, of classes as own declares them."""
        out = set()
        seen = set()
        todo = list(classes)
        while todo:
            cls = todo.pop()
            if cls in seen:
                continue
            seen.add(cls)
            for bit, names in self.members.get(cls, ()):
                if bit & own:
                    out |= names
            for bit, names in self.bases.get(cls, ()):
                if bit & own:
                    todo.extend(names)
        return out

    def with_member(self, member):
        """The classes that declare member, and the classes derived from them."""
        classes = set(self.having.get(member, ()))
        todo = list(classes)
        while todo:
            for sub in self.derived.get(todo.pop(), ()):
                if sub not in classes:
                    classes.add(sub)
                    todo.append(sub)
        return classes

    def through_aliases(self, names, own):
        """names with what the aliases and macros of own among them stand for."""
        out = set(names)
        todo = list(out)
        while todo:
            for bit, said in self.aliases.get(todo.pop(), ()):
                if bit & own:
                    todo.extend(said - out)
                    out |= said
        return out

    def object_types(self, facts, obj, own, depth=0):
        """The names of the type an object of the file is declared with (as
        a local, a parameter or a declaration of own); None when unknown."""
        if obj in facts.untyped or depth > 3:
            return None
        types = set()
        for word in facts.types.get(obj, ()):
            if isinstance(word, tuple):
                inner = self.object_types(facts, word[1], own, depth + 1)
                if inner is None:
                    return None
                types |= inner
            else:
                types.add(word)
        for bit, names in self.triggers.get(obj, ()):
            if bit & own:
                types |= names
        return types or None

    def unresolved(self, fid, own, hidden):
        """Names file fid uses that a file of hidden may declare while own
        (fid and its includes) does not declare them whole, each with such a
        file."""
        facts = self.facts[fid]
        found = {}
        opened = {""}
        for path in facts.opened:
            parts = path.split("::")
            opened.update("::".join(parts[:k]) for k in range(1, len(parts) + 1))
        # The namespaces that a "using namespace" of own, written in a
        # namespace the file writes in, opens to the file.
        dirs = set()
        for f in self.directive_files:
            if (1 << f) & own:
                dirs |= {n for where, n in self.facts[f].using_dirs if where in opened}

        ours = self.members_of(facts.classes | facts.defines_for, own) | facts.classes

        def visible(ns):
            return ns in opened or ns.rsplit("::", 1)[-1] in dirs

        def callable_(ns):
            # A call also finds the functions of its arguments' namespaces
            # (the library's left out).
            return visible(ns) or not (ns == "std" or ns.startswith(("std::", "__")))

        def check(name, allowed=None, completing=True, why=""):
            if name in found or RESERVED.match(name) or self.whole(name, own, allowed):
                return
            # A class that own names ahead serves pointers and references.
            if not completing and self.offering(name, own, allowed):
                return
            where = self.offering(name, hidden, allowed)
            if where:
                found[name] = where + why

        def needs(cls, member):
            if cls not in found and cls not in ours and not RESERVED.match(cls) and \
                    not self.whole(cls, own) and self.whole(cls, hidden):
                found[cls] = self.offering(cls, hidden) + f" (->{member})"

        # The names the file looks up.
        for name in facts.lookup - facts.locals - ours:
            check(name, visible, name in facts.completing)
        for name in facts.calls - facts.locals - ours:
            check(name, callable_)
        for scope, name in facts.qualified:
            if scope == "":
                check(name, lambda ns: ns == "", name in facts.completing)
            elif scope in self.namespaces:
                check(name, lambda ns, s=scope: ns == s or ns.endswith("::" + s),
                      name in facts.completing)
        # What an alias or macro the file uses whole stands for, and what
        # the members of a class whose constructor or destructor it defines
        # are declared with.
        members = set()
        for cls in facts.constructs:
            for bit, names in self.mentions.get(cls, ()):
                if bit & own:
                    members |= names
        for name in self.through_aliases(facts.completing | members, own) - facts.completing \
                - facts.locals - ours:
            check(name, why=" (an alias's or a member's)")
        # A member reached through an object whose class own only names
        # ahead: the object's declared type when it is a plain name of known
        # type, else any class that declares the member among those the file
        # names or the declarations of own it uses mention.
        unknown = set(facts.accessed)
        for obj, member in facts.pairs:
            if obj == "this":
                continue
            types = self.object_types(facts, obj, own)
            known = self.through_aliases(types, own) & self.with_member(member) if types else set()
            if not known:
                unknown.add(member)
            for cls in known:
                needs(cls, member)
        if unknown:
            used = facts.lookup | facts.calls | {n for _, n in facts.qualified}
            reachable = set(used)
            for name in used | facts.accessed | {m for _, m in facts.pairs}:
                for bit, names in self.triggers.get(name, ()):
                    if bit & own:
                        reachable |= names
            reachable = self.through_aliases(reachable, own)
            for member in unknown:
                for cls in self.with_member(member) & reachable:
                    needs(cls, member)
        # "using namespace N;" in a file the batch adds lets the file name
        # N's members unqualified.
        for f in self.directive_files:
            if not (1 << f) & hidden:
                continue
            for ns in {n for where, n in self.facts[f].using_dirs if where in opened} - dirs:
                inside = lambda space, n=ns: space == n or space.endswith("::" + n)
                for name in (facts.lookup | facts.calls) - facts.locals - ours:
                    if name not in found and self.whole(name, own | hidden, inside) and \
                            not self.whole(name, own, visible):
                        found[name] = self.paths[f] + f" (using namespace {ns})"
        return found


def batches(build):
    """Each unity batch as (its compile unit, its members' paths from src/)."""
    out = []
    unity = os.path.join(build, "unity")
    for target in sorted(os.listdir(unity)) if os.path.isdir(unity) else []:
        folder = os.path.join(unity, target)
        for name in sorted(os.listdir(folder)):
            path = os.path.join(folder, name)
            out.append((os.path.realpath(path), re.findall(r'^#include "([^"]+)"', read(path), re.M)))
    return out


def compile_commands(build):
    """Each compile unit's (folder, command without its output and input)."""
    out = {}
    with open(os.path.join(build, "compile_commands.json")) as f:
        for entry in json.load(f):
            words = entry.get("arguments") or shlex.split(entry["command"])
            source = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
            kept = []
            skip = False
            for w in words:
                if skip:
                    skip = False
                elif w in ("-o", "-MF", "-MT", "-MQ"):
                    skip = True
                elif w not in ("-c", "-MD", "-MMD") and \
                        os.path.realpath(os.path.join(entry["directory"], w)) != source:
                    kept.append(w)
            out[source] = (entry["directory"], kept)
    return out


def compile_alone(job):
    """The compiler's complaints about one file compiled alone, or ""."""
    directory, command, rel = job
    run = subprocess.run(command + ["-fsyntax-only", "-x", "c++", "-"], cwd=directory,
                         input=f'#include "{rel}"\n', capture_output=True, text=True)
    return "" if run.returncode == 0 else (run.stdout + run.stderr)


def default_jobs():
    try:
        cores = len(os.sched_getaffinity(0))
    except AttributeError:
        cores = os.cpu_count() or 2
    return max(1, min(cores, 3))


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build", help="a configured unity build folder")
    parser.add_argument("--src", help="the sources' include root (default: src/ of this clone)")
    parser.add_argument("--jobs", type=int, default=default_jobs())
    parser.add_argument("--list", action="store_true",
                        help="only list the files to compile alone, with the names that pick them")
    args = parser.parse_args(argv)
    start = time.monotonic()
    src = os.path.realpath(args.src or os.path.join(os.path.dirname(__file__), "..", "src"))
    build = os.path.realpath(args.build)
    commands = compile_commands(build)
    # A batch file the build no longer compiles (its target lost files) is
    # left out.
    units = [(unit, rels) for unit, rels in batches(build) if unit in commands]
    if not units:
        print(f"check_alone: no unity batches in {build}/unity", file=sys.stderr)
        return 2
    core = commands[units[0][0]]
    # The platform layer's command sees the libraries it wraps.
    platform = next((c for path, c in sorted(commands.items())
                     if path.startswith(os.path.join(src, "platform") + os.sep)), core)
    tree = Tree(src, platform[1], platform[0], args.jobs)
    read_in = time.monotonic() - start

    jobs = []  # (path from src/, names, folder, command)
    members = 0
    for unit, rels in units:
        directory, command = commands.get(unit, core)
        before = 0
        for rel in rels:
            fid = tree.number.get(os.path.join(src, rel))
            if fid is None:
                continue
            members += 1
            own = tree.closure(fid, early_only=True)
            hidden = before & ~own
            before |= tree.closure(fid)
            found = tree.unresolved(fid, own, hidden) if hidden else {}
            if found:
                jobs.append((rel, found, directory, command))
    # A header may follow anything its includer included before it.
    everything = (1 << len(tree.paths)) - 1
    headers = [p for p in tree.paths[:tree.project_count] if p.endswith(".h")]
    for path in headers:
        rel = os.path.relpath(path, src)
        own = tree.closure(tree.number[path])
        found = tree.unresolved(tree.number[path], own, everything & ~own)
        if found:
            directory, command = platform if rel.startswith("platform/") else core
            jobs.append((rel, found, directory, command))
    summary = (f"check_alone: {members} batch members and {len(headers)} headers read in "
               f"{read_in:.0f} s, {len(jobs)} to compile alone")
    if args.list:
        for rel, found, _, _ in jobs:
            names = sorted(found.items())
            shown = ", ".join(f"{n} ({os.path.relpath(p, src) if p.startswith(src) else p})"
                              for n, p in names[:4])
            print(f"{rel}: {shown}{' ...' if len(names) > 4 else ''}")
        print(summary)
        return 0
    failures = []
    started = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        complaints = pool.map(compile_alone, [(d, c, rel) for rel, _, d, c in jobs])
        for (rel, *_), complaint in zip(jobs, complaints):
            if complaint:
                failures.append(rel)
                print(f"== {rel} does not compile alone; a unity batch or an includer hides it:")
                print(complaint.rstrip())
    print(f"{summary} in {time.monotonic() - started:.0f} s: "
          f"{'failed: ' + ' '.join(failures) if failures else 'all compile'}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
