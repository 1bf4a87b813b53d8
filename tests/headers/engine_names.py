#!/usr/bin/env python3
"""Checks the names declared in engine/ and app/ against the table in engine/README.md ("Names").

Prints every name off the table as "FILE:LINE: what Owner::name should be Form" and exits 1 if
there is one. Names in backticks under the README's "#### Exceptions" (`name`, `Type::name` or
`Type::*`) pass, so an exception is written down where a newcomer reads the rule.

It reads clang-formatted source line by line, keeping track of the namespace and class it is in and
of their access; that is enough for this code, not for C++ at large.
"""
import re
import sys
from pathlib import Path

PASCAL = re.compile(r"^[A-Z][A-Za-z0-9]*$")
CAMEL = re.compile(r"^[a-z][A-Za-z0-9]*$")
MEMBER = re.compile(r"^[a-z][A-Za-z0-9]*_$")
CONSTANT = re.compile(r"^k[A-Z][A-Za-z0-9]*$")
NAMESPACE = re.compile(r"^[a-z][a-z0-9_]*$")
# A public read named as a question is an accessor, whatever it computes.
QUESTION = re.compile(r"^(Is|Has|Can|Contains|Intersects|Matches|Overlaps)([A-Z]|$)")

TYPE_DECL = re.compile(r"^(?:template\s*<.*>\s*)?(class|struct|union|concept)\s+(?:\[\[\w+\]\]\s+)?(\w+)\s*"
                       r"(?:final\s*)?(?:$|[:{=])")
ENUM_DECL = re.compile(r"^enum(?:\s+class|\s+struct)?\s+(\w+)\s*(?::\s*[\w:]+\s*)?\{(.*)")
USING = re.compile(r"^using\s+(\w+)\s*=")
NAMESPACE_DECL = re.compile(r"^(?:inline\s+)?namespace\s*([\w:]*)\s*\{")
CONSTEXPR = re.compile(r"\bconstexpr\s+(?!.*\boperator\b)[^=(){};]*?\b(\w+)\s*(?:\[[^\]]*\]\s*)?(?:=|\{)")
ACCESS = re.compile(r"^(public|protected|private)\s*:")
MEMBER_FUNCTION = re.compile(r"(?:^|[\s\*&>:])(~?\w+)\s*\((.*)$")
FREE_FUNCTION = re.compile(r"^(?:(?:static|inline|constexpr|\[\[nodiscard\]\])\s+)*[\w:]+[\s\*&]+"
                           r"(?:[\w:]+[\s\*&]+)*?(\w+)\(")
DATA = re.compile(r"(\w+)\s*(?:\[[^\]]*\]\s*)?(?:=[^;]*|\{[^;]*\})?;$")
KEYWORDS = {"if", "for", "while", "switch", "return", "sizeof", "decltype", "alignas", "static_assert",
            "noexcept", "requires", "operator", "explicit", "co_return", "co_await", "catch"}


def exceptions(readme: Path) -> set:
    text = readme.read_text()
    start = text.index("#### Exceptions")
    return set(re.findall(r"`([^`]+)`", text[start:text.index("\n## ", start)]))


def strip(source: str) -> str:
    """Comments and literals out, line breaks kept."""
    pattern = re.compile(r'//[^\n]*|/\*.*?\*/|R"(\w*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'',
                         re.S)
    return pattern.sub(lambda m: "0" if m[0][0] in "\"'R" else "\n" * m[0].count("\n"), source)


def without_template_arguments(line: str) -> str:
    """`std::function<int(void*)> size;` reads as `std::function size;`."""
    out, depth = [], 0
    for i, c in enumerate(line):
        if c == "<" and line[i + 1:i + 2] not in "<=" and line[i - 1:i] != "<":
            depth += 1
        elif c == ">" and depth and line[i - 1:i] != "-":
            depth -= 1
        elif not depth:
            out.append(c)
    return "".join(out)


class Scope:
    def __init__(self, kind: str, name: str = "", access: str = ""):
        self.kind, self.name, self.access = kind, name, access  # kind: namespace, class or block


class Checker:
    def __init__(self, allowed: set):
        self.allowed = allowed
        self.problems = []

    def need(self, ok, where: str, owner: str, what: str, name: str, form: str):
        allowed = self.allowed
        if ok or name in allowed or f"{owner}::{name}" in allowed or f"{owner}::*" in allowed:
            return
        self.problems.append(f"{where}: {what} {f'{owner}::{name}' if owner else name} should be {form}")

    def check_file(self, path: Path, shown: str):
        self.scopes = []
        self.pending = None  # (name, access) of a class whose "{" is still to come
        enum = None  # (where, scoped name, text so far) inside an enum's braces
        statement = ""  # the start of a statement that goes on over lines
        for number, raw in enumerate(strip(path.read_text()).split("\n"), 1):
            where, line = f"{shown}:{number}", raw.strip()
            if line.startswith("#"):
                continue
            if enum:
                enum = (enum[0], enum[1], enum[2] + " " + line)
                if "}" in line:
                    self.check_enumerators(*enum)
                    enum = None
                continue
            if m := ENUM_DECL.match(line):
                enum = self.check_enum(where, m[1], m[2])
                continue
            if not statement:
                line = self.check_line(where, line)
            done = not line or line.endswith((";", "{", "}")) or re.match(r"^template\s*<.*>$", line)
            statement = "" if done else statement + line
            self.track_braces(line)

    def owner(self) -> str:
        return next((s.name for s in reversed(self.scopes) if s.kind != "block"), "")

    def in_class(self) -> bool:
        return bool(self.scopes) and self.scopes[-1].kind == "class"

    def check_enum(self, where: str, name: str, rest: str):
        """Returns the enum still open, or None."""
        self.need(PASCAL.match(name), where, self.owner(), "type", name, "PascalCase")
        scoped = f"{self.owner()}::{name}" if self.in_class() else name
        if "}" not in rest:
            return (where, scoped, rest)
        self.check_enumerators(where, scoped, rest)
        return None

    def check_line(self, where: str, line: str) -> str:
        """Checks what the line starts to declare; returns it without an access label."""
        owner = self.owner()
        if m := NAMESPACE_DECL.match(line):
            for part in filter(None, m[1].split("::")):
                self.need(NAMESPACE.match(part), where, "", "namespace", part, "lower_case")
            return line
        if (m := ACCESS.match(line)) and self.scopes:
            self.scopes[-1].access = m[1]
            line = line[m.end():].strip()
        if (m := TYPE_DECL.match(line)) and not line.startswith("friend"):
            self.need(PASCAL.match(m[2]), where, owner, "type", m[2], "PascalCase")
            self.pending = (m[2], "private" if m[1] == "class" else "public")
        elif m := USING.match(line):
            self.need(PASCAL.match(m[1]), where, owner, "type", m[1], "PascalCase")
        for m in CONSTEXPR.finditer(line):
            self.need(CONSTANT.match(m[1]), where, owner, "constant", m[1], "kPascalCase")
        if self.in_class():
            if not line.startswith(("friend", "template", "using", "class", "struct", "enum", "{", "}")):
                self.check_member(where, owner, self.scopes[-1].access, without_template_arguments(line))
        elif all(s.kind == "namespace" for s in self.scopes):
            local = line.startswith("static ") or any(s.name in ("", "detail") for s in self.scopes)
            self.check_free_function(where, without_template_arguments(line), local)
        return line

    def track_braces(self, line: str):
        for c in line:
            if c == "{":
                if m := NAMESPACE_DECL.match(line):
                    self.scopes.append(Scope("namespace", m[1]))
                elif self.pending:
                    self.scopes.append(Scope("class", *self.pending))
                    self.pending = None
                else:
                    self.scopes.append(Scope("block"))
            elif c == "}" and self.scopes:
                self.scopes.pop()
            elif c == ";":
                self.pending = None

    def check_free_function(self, where: str, line: str, local: bool):
        """A file's own function is a private helper; the rest are operations."""
        m = FREE_FUNCTION.match(line)
        if not m or m[1] in KEYWORDS or "operator" in line or re.match(r"^(return|using|typedef)\b", line):
            return
        if re.search(r"\w::\w+\($", line[:m.end()]):
            return  # defines a member, or a function declared elsewhere
        if local:
            self.need(CAMEL.match(m[1]), where, "", "function of this file", m[1], "camelCase")
        else:
            self.need(PASCAL.match(m[1]), where, "", "function", m[1], "PascalCase")

    def check_enumerators(self, where: str, enum: str, body: str):
        for item in body.split("}")[0].split(","):
            if name := item.split("=")[0].strip():
                self.need(CAMEL.match(name), where, enum, "enumerator", name, "camelCase")

    def check_member(self, where: str, owner: str, access: str, line: str):
        head = line if "(" in line.split("=")[0] else line.split("=")[0]
        m = MEMBER_FUNCTION.search(head)
        if m and m[1] not in KEYWORDS and not line.startswith(("return", "co_")):
            self.check_member_function(where, owner, access, m[1], m[2], line)
        elif line.endswith(";") and (m := DATA.search(line)) and m[1] not in KEYWORDS:
            self.check_data(where, owner, access, m[1], line)

    def check_member_function(self, where, owner, access, name, rest, line):
        if name.startswith("~") or name == owner or "operator" in line:
            return
        if re.search(r"\b(override|final)\b", rest) or line.startswith("virtual"):
            return  # a hook of the subclasses, named as an operation, or a base class chose the name
        if access != "public":
            self.need(CAMEL.match(name), where, owner, "private function", name, "camelCase")
        elif not (PASCAL.match(name) or CAMEL.match(name)):
            self.need(False, where, owner, "function", name, "PascalCase or camelCase")
        elif PASCAL.match(name) and QUESTION.match(name) and re.search(r"\)\s*const\b", rest):
            self.need(False, where, owner, "accessor", name, "camelCase")

    def check_data(self, where, owner, access, name, line):
        if re.match(r"^(static\s+)?(inline\s+)?constexpr\b", line):
            return  # checked as a constant
        if line.startswith("static") and re.search(r"\bconst\b[^*]*$", line.split("=")[0]):
            self.need(CONSTANT.match(name), where, owner, "constant", name, "kPascalCase")
        elif access == "public":
            self.need(CAMEL.match(name), where, owner, "field", name, "camelCase")
        else:
            self.need(MEMBER.match(name), where, owner, "private member", name, "camelCase_")


def main() -> int:
    root = Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    checker = Checker(exceptions(root / "engine/README.md"))
    for folder in ("engine", "app"):
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in (".h", ".cpp"):
                checker.check_file(path, str(path.relative_to(root)))
    for problem in checker.problems:
        print(problem)
    if checker.problems:
        print(f"{len(checker.problems)} names off the table in engine/README.md (\"Names\"): rename them, "
              "or list them under its exceptions with the reason")
    return 1 if checker.problems else 0


if __name__ == "__main__":
    sys.exit(main())
