"""The table of cases. A case module declares its cases with @case."""
from dataclasses import dataclass, field


@dataclass
class Case:
    name: str
    body: object
    timeout_s: int = 60
    # Commands beyond the core that the script uses: an 'Unknown command.' box
    # for one of them skips the case instead of failing it.
    optional_commands: tuple = field(default_factory=tuple)


CASES = []


def case(name, timeout_s=60, optional=()):
    """Registers body(ctx) as a case. Use in a loop to build a table of cases."""
    def register(body):
        CASES.append(Case(name, body, timeout_s, tuple(optional)))
        return body
    return register
