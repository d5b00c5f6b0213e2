"""How a case ends: it passes by returning, or raises one of these."""


class Skip(Exception):
    """The case cannot run yet (a tool or a command it needs has not landed).
    A skip for a missing tool (the runner, pivralc) keeps the run from being
    green; a skip for a command the runner does not know yet does not."""

    def __init__(self, message, missing_tool=False):
        super().__init__(message)
        self.missing_tool = missing_tool


class Fail(Exception):
    """An expected outcome was not seen; the message says what was seen instead."""


class CaseTimeout(Exception):
    """The case ran past its time-out."""


def expect_equal(seen, wanted, what):
    if seen != wanted:
        raise Fail(f"{what}: expected {wanted!r}, got {seen!r}")


def expect(condition, message):
    if not condition:
        raise Fail(message)
