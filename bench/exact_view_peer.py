#!/usr/bin/env python3
"""The peer of `complete-square --json --batch`: the same exact view with
Python's fractions, one problem a line in ("a b c" or "a, b, c"), one JSON
object a line out with f(x) = a(x + h)^2 + k, the vertex, the direction and
the real roots (rational + coefficient * sqrt(radicand), the radicand
square-free). Run by bench/batch.py."""
import json
import math
import sys
from fractions import Fraction


def text(q):
    return str(q.numerator) if q.denominator == 1 else f"{q.numerator}/{q.denominator}"


def square_factors(n):
    """n = s^2 * t with t square-free: (s, t)."""
    s, t, p = 1, n, 2
    while p * p <= t and p < 1000:
        while t % (p * p) == 0:
            t //= p * p
            s *= p
        p += 1 if p == 2 else 2
    r = math.isqrt(t)
    if r * r == t:
        return s * r, 1
    return s, t


def view(a, b, c):
    h = b / (2 * a)
    k = c - a * h * h
    roots = []
    d = b * b - 4 * a * c
    if d >= 0:
        # sqrt(d) / (2|a|) = sqrt(p q) / (q 2|a|) for d = p/q.
        s, t = square_factors(d.numerator * d.denominator)
        v = Fraction(s, d.denominator) / (2 * abs(a))
        if t == 1:
            roots = [{"rational": text(-h - v), "irrational": None},
                     {"rational": text(-h + v), "irrational": None}]
            if v == 0:
                roots = roots[:1]
        else:
            roots = [{"rational": text(-h), "irrational": {"coefficient": text(-v), "radicand": str(t)}},
                     {"rational": text(-h), "irrational": {"coefficient": text(v), "radicand": str(t)}}]
    return {"a": text(a), "b": text(b), "c": text(c), "h": text(h), "k": text(k),
            "vertex": [text(-h), text(k)], "opens": "up" if a > 0 else "down", "roots": roots}


def main():
    out = sys.stdout
    for line in sys.stdin:
        parts = line.replace(",", " ").split()
        try:
            a, b, c = (Fraction(p) for p in parts)
            out.write(json.dumps({"exact": view(a, b, c)}, separators=(",", ":")) + "\n")
        except (ValueError, ZeroDivisionError) as error:
            out.write(json.dumps({"error": str(error)}) + "\n")


if __name__ == "__main__":
    main()
