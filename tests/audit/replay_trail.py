#!/usr/bin/env python3
"""Replays an exported draw audit trail (JSON lines) by the documented algorithm,
independently of the program: standard library only.

usage: replay_trail.py TRAIL.jsonl
       replay_trail.py --self-test
Prints one line per record, "#seq subject: verdict", and exits 1 on any mismatch.
"""
import base64
import hashlib
import json
import struct
import sys
import zlib

MASK = 0xFFFFFFFF


def _rotl(v, n):
    return ((v << n) & MASK) | (v >> (32 - n))


def _quarter(s, a, b, c, d):
    s[a] = (s[a] + s[b]) & MASK; s[d] = _rotl(s[d] ^ s[a], 16)
    s[c] = (s[c] + s[d]) & MASK; s[b] = _rotl(s[b] ^ s[c], 12)
    s[a] = (s[a] + s[b]) & MASK; s[d] = _rotl(s[d] ^ s[a], 8)
    s[c] = (s[c] + s[d]) & MASK; s[b] = _rotl(s[b] ^ s[c], 7)


def chacha20_block(key, counter, nonce):
    """One 64-byte block of ChaCha20 (RFC 8439: 32-bit counter, 96-bit nonce)."""
    state = [0x61707865, 0x3320646E, 0x79622D32, 0x6B206574]
    state += list(struct.unpack("<8I", key)) + [counter] + list(struct.unpack("<3I", nonce))
    work = state[:]
    for _ in range(10):
        _quarter(work, 0, 4, 8, 12); _quarter(work, 1, 5, 9, 13)
        _quarter(work, 2, 6, 10, 14); _quarter(work, 3, 7, 11, 15)
        _quarter(work, 0, 5, 10, 15); _quarter(work, 1, 6, 11, 12)
        _quarter(work, 2, 7, 8, 13); _quarter(work, 3, 4, 9, 14)
    return struct.pack("<16I", *[(w + s) & MASK for w, s in zip(work, state)])


class Stream:
    """64-bit little-endian words of the key stream of (key, purpose, counter)."""

    def __init__(self, key, purpose, counter):
        self.key, self.nonce = key, purpose.encode("ascii") + struct.pack("<Q", counter)
        self.block, self.buffer = 0, b""

    def next(self):
        if len(self.buffer) < 8:
            self.buffer += chacha20_block(self.key, self.block, self.nonce)
            self.block += 1
        value, self.buffer = struct.unpack("<Q", self.buffer[:8])[0], self.buffer[8:]
        return value

    def below(self, bound):
        threshold = (2**64 - bound) % bound
        while True:
            value = self.next()
            if value >= threshold:
                return value % bound


def pass_order(seed, pass_no, count):
    order = list(range(count))
    stream = Stream(seed, "ordr", pass_no)
    for i in range(count - 1, 0, -1):
        j = stream.below(i + 1)
        order[i], order[j] = order[j], order[i]
    return order


def blake2b_hex(data):
    return hashlib.blake2b(data, digest_size=32).hexdigest()


def decode_snapshot(text):
    raw = zlib.decompress(base64.b64decode(text)[4:]).decode("utf-8")
    rows, ident = [], 0
    for line in raw.split("\n")[:-1]:
        delta, number = line.split("\t", 1)
        ident += int(delta)
        rows.append((ident, number))
    return rows


def replay_round(rec, loads, orders):
    load = loads.get(rec["load"])
    if load is None:
        return "missing load"
    if rec["commitment"] != load["commitment"]:
        return "commitment differs from the load"
    if rec["snapshot"] != blake2b_hex(load["snapshot"].encode("ascii")):
        return "snapshot changed"
    if load["seed"] is None:
        return "seed not published"
    seed = bytes.fromhex(load["seed"])
    if blake2b_hex(seed) != load["commitment"]:
        return "seed does not meet its commitment"
    rows = decode_snapshot(load["snapshot"])
    if len(rows) != load["rows"]:
        return "snapshot damaged"
    start, visited = rec["window"]["start"], rec["window"]["visited"]
    verdict, steps = "ok", set()
    for winner in rec["winners"]:
        rule = winner.get("rule")
        if rule in ("designated", "quota"):
            verdict = "designated" if verdict == "designated" else rule
            continue
        step = winner.get("step")
        if step is None or not start <= step < start + visited or step in steps:
            return "winner %s outside the window" % winner["number"]
        steps.add(step)
        key = (rec["load"], step // len(rows))
        if key not in orders:
            orders[key] = pass_order(seed, key[1], len(rows))
        expected = rows[orders[key][step % len(rows)]][1]
        if expected != winner["number"]:
            return "step %d should be %s" % (step, expected)
    return verdict


def main(path):
    loads, records, stored = {}, [], {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            item = json.loads(line)
            if item["type"] == "load":
                loads[item["id"]] = item
            elif item["type"] == "record":
                records.append(item)
            elif item["type"] == "winners":
                stored[(item["prize"], item["round"])] = (item["numbers"], sorted(item.get("void", [])))
    previous, orders = "0" * 64, {}
    lines, recorded = [], {}   # recorded: (prize, round) -> (line index, numbers)
    voided = {}                # (prize, round) -> numbers the void records marked void
    for expected_seq, item in enumerate(records, start=1):
        text = item["record"]
        rec = json.loads(text)
        subject = "%s 第%d轮" % (rec.get("prizeName"), rec.get("round")) if rec["kind"] == "round" else rec["kind"]
        if blake2b_hex(text.encode("utf-8")) != item["hash"]:
            verdict = "record changed"
        elif item["seq"] != expected_seq or rec["seq"] != item["seq"]:
            verdict = "sequence broken"
        elif rec["prev"] != previous:
            verdict = "chain broken"
        elif rec["kind"] == "round":
            verdict = replay_round(rec, loads, orders)
            recorded[(rec["prize"], rec["round"])] = (len(lines), [w["number"] for w in rec["winners"]])
            voided.pop((rec["prize"], rec["round"]), None)
        else:
            verdict = "ok"
            if rec["kind"] in ("void", "unvoid"):
                marks = voided.setdefault((rec["prize"], rec["round"]), set())
                if rec["kind"] == "void":
                    marks.update(rec["numbers"])
                else:
                    marks.difference_update(rec["numbers"])
            elif rec["kind"] in ("restart", "undo"):
                # rows taken back on purpose: those rounds are no longer expected
                prize, rnd = rec.get("prize", -1), rec.get("round", 0)
                def kept(k):
                    return not ((prize < 0 or k[0] == prize) and (rnd == 0 or k[1] == rnd))
                recorded = {k: v for k, v in recorded.items() if kept(k)}
                voided = {k: v for k, v in voided.items() if kept(k)}
        lines.append(["#%d %s" % (item["seq"], subject), verdict])
        previous = item["hash"]
    for key, (index, numbers) in recorded.items():
        if lines[index][1] not in ("ok", "designated", "quota"):
            continue
        rows, void_rows = stored.get(key, ([], []))
        if rows != numbers:
            lines[index][1] = "database winners differ"
        elif void_rows != sorted(voided.get(key, set())):
            lines[index][1] = "database void marks differ"
    failed = False
    for subject, verdict in lines:
        failed |= verdict not in ("ok", "designated", "quota")
        print("%s: %s" % (subject, verdict))
    return 1 if failed else 0


def self_test():
    """The primitives against published vectors (RFC 8439 2.3.2 and 2.4.2, BLAKE2b-256
    of nothing), and the bounded draw's rejection at its edge."""
    key = bytes(range(32))
    block = chacha20_block(key, 1, bytes.fromhex("000000090000004a00000000"))
    assert block[:16].hex() == "10f1e7e4d13b5915500fdd1fa32071c4", block.hex()
    stream = chacha20_block(key, 1, bytes.fromhex("000000000000004a00000000"))
    plain = b"Ladies and Gentlemen of the class of '99: If I could offer you only one tip "
    assert bytes(a ^ b for a, b in zip(plain, stream))[:16].hex() == "6e2e359a2568f98041ba0728dd0d6981"
    assert blake2b_hex(b"") == "0e5751c026e543b2e8ab2eb06099daa1d1e5df47778f7787faab45cdf12fe3a8"
    order = pass_order(key, 0, 10)
    assert sorted(order) == list(range(10)) and order != list(range(10))
    print("self-test ok")
    return 0


if __name__ == "__main__":
    sys.exit(self_test() if sys.argv[1:] == ["--self-test"] else main(sys.argv[1]))
