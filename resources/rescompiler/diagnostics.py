"""Where a statement stands and the errors collected while compiling.

Every error names the script's file and line, "FILE:LINE: message", as compilers do, so that an
editor or the build log leads to it. The compiler reads on after an error and reports every one
it finds; any error fails the build.
"""

from dataclasses import dataclass


@dataclass(frozen=True)
class Where:
    file: str
    line: int

    def __str__(self):
        return f"{self.file}:{self.line}"


class Diagnostics:
    def __init__(self):
        self.errors = []

    def error(self, where, message):
        self.errors.append((where, message))

    def lines(self):
        return [f"{where}: {message}" for where, message in self.errors]

    def __bool__(self):
        return bool(self.errors)


class CompileError(Exception):
    """A statement that cannot be read on; the reader reports it and goes to the next line."""

    def __init__(self, where, message):
        super().__init__(message)
        self.where = where
        self.message = message
