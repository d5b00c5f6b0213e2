"""The table of cases. A case module declares its cases with @case."""
from dataclasses import dataclass


@dataclass
class Case:
    name: str
    body: object
    timeout_s: int = 60


CASES = []


def case(name, timeout_s=60):
    """Registers body(ctx) as a case. Use in a loop to build a table of cases."""
    def register(body):
        CASES.append(Case(name, body, timeout_s))
        return body
    return register
