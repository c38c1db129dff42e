#!/usr/bin/env python3
"""A data hub for the tests and the desktop: the hub's side of the
instrument's link, written apart from the instrument's code, on 127.0.0.1.

Frames both ways: 7E 7A, 8-byte time stamp (ms), frame count, frame number,
payload length (0..1024), the payload XORed with the scrambling byte, and the
CRC-16/MODBUS of the scrambled payload, high byte first; all big-endian.

    python3 hubsim.py [--port 0] [--scramble-byte 165] [--tcp-cycle 10]
                      [--keep-time 30] [--status-result 0]
                      [--policy ack|refuse-all|silent] [--refuse-result 1]
                      [--discovery-port P] [--discovery-interval 1000]
                      [--discovery-damage none|crc|head]
                      [--announce-ip 127.0.0.1] [--announce-port N]

Prints "PORT <tcp port>" once listening, then one JSON line per event:
  {"event": "connected", "conn": n}
  {"event": "frame", "conn": n, "cmd": c, "payload_hex": ..., "frame_count": F,
   "frame_no": k, "length": N}         every valid frame, payload unscrambled
                                       (a later frame of a record message
                                       keeps the message's cmd)
  {"event": "record", "conn": n, "cmd": 3, "payload_hex": ..., "frame_count": F,
   "length": L, "record_count": b22, "json": [...] or null, "result": r|null}
                                       a whole record message, joined from its
                                       frames; result is the acknowledgement
                                       sent (null: none)
  {"event": "error", "conn": n, "what": "junk"|"bad_head"|"bad_length"|
   "bad_crc"|"out_of_order", "bytes": k}
  {"event": "sent", "conn": n, "what": ..., "cmd": c, "payload_hex": ...}
                                       each frame this side wrote
  {"event": "announced", "size": k, "damage": ...}  the first datagram only
                                       and the first after each change
  {"event": "overlap", "conn": n, "cmd": c}
                                       a status or a record message came while
                                       an answer of this side was still due
  {"event": "disconnected", "conn": n}
  {"event": "ok", "line": ...} / {"event": "bad_command", "line": ...}
                                       after each command line

Answers: a log-in (0x01) gets 01 00 00 TcpCycle(2) KeepTime(1); a status
(0x02) gets 02 and the status result; a record message (0x03) gets 03 and 0,
or the refusal result, as the policy says; nothing else is answered.

Commands on standard input, one per line:
  request yyyyMMddHHmmss   send the record request 82 00 and the 14 digits
  silent on|off            stop / go on answering anything
  drop                     close the connection
  policy ack|refuse-all|silent   how record messages are answered
  refuse N                 refuse the next N record messages, then the policy
  accept N                 acknowledge the next N record messages, then the
                           policy (after any refusals still to come)
  delay MS                 answer statuses and record messages MS ms late
  twice on|off             write each status reply and record answer twice,
                           both frames in one write
  status-result N          result byte of later status replies
  damage crc|head|oversize|junk|split [HEX]
                           write one frame (payload HEX, default the status
                           reply 02 00) with a wrong CRC, head 7E 7B, a length
                           field of 1025, after 5 junk bytes, or whole but in
                           two writes 300 ms apart, split after its first byte
  announce none|crc|head|off     later datagrams sound, damaged, or none
  quit                     end
"""
import argparse
import asyncio
import json
import socket
import sys
import time

HEAD = b"\x7e\x7a"
HEADER = 16
MAX_PAYLOAD = 1024


def crc16_modbus(data):
    crc = 0xFFFF
    for b in data:
        crc ^= b
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


class Hub:
    def __init__(self, args):
        self.args = args
        self.key = args.scramble_byte
        self.policy = args.policy
        self.refuse_next = 0
        self.accept_next = 0
        self.delay_ms = 0
        self.twice = False
        self.due = 0             # answers to statuses and records not yet written
        self.in_record = False   # a record message is being read
        self.status_result = args.status_result
        self.silent = False
        self.announce = args.discovery_damage
        self.announced = None
        self.tcp_port = 0
        self.conns = 0
        self.writer = None
        self.conn = 0
        self.wlock = asyncio.Lock()

    # --- frames -------------------------------------------------------------

    def scramble(self, data):
        return bytes(b ^ self.key for b in data)

    def frame(self, plain, count=1, number=1, length=None, head=HEAD, bad_crc=False):
        body = self.scramble(plain)
        crc = crc16_modbus(body)
        if bad_crc:
            crc ^= 0xFFFF
        n = len(body) if length is None else length
        return (head + int(time.time() * 1000).to_bytes(8, "big")
                + count.to_bytes(2, "big") + number.to_bytes(2, "big")
                + n.to_bytes(2, "big") + body + crc.to_bytes(2, "big"))

    @staticmethod
    def emit(**event):
        print(json.dumps(event), flush=True)

    async def send(self, plain, what, raw=None, split=False):
        data = raw if raw is not None else self.frame(plain)
        async with self.wlock:
            written = await self.write(data, split)
        if not written:
            self.emit(event="not_connected", what=what)
            return
        self.emit(event="sent", conn=self.conn, what=what,
                  cmd=plain[0] if plain else None, payload_hex=plain.hex())

    async def write(self, data, split):
        # Under wlock: no answer lands between the halves of a split frame.
        w = self.writer
        if w is None:
            return False
        try:
            if split:
                w.write(data[:1])
                await w.drain()
                await asyncio.sleep(0.3)
                if self.writer is not w:
                    return False
                w.write(data[1:])
            else:
                w.write(data)
            await w.drain()
        except ConnectionError:
            return False
        return True

    # --- discovery ----------------------------------------------------------

    def datagram(self, damage):
        ip = socket.inet_aton(self.args.announce_ip)
        port = self.args.announce_port or self.tcp_port
        payload = bytes(40) + ip + port.to_bytes(2, "big")
        head = b"\x7e\x7b" if damage == "head" else HEAD
        return self.frame(payload, head=head, bad_crc=damage == "crc")

    async def announcer(self):
        sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        target = ("127.0.0.1", self.args.discovery_port)
        try:
            while True:
                if self.announce != "off":
                    data = self.datagram(self.announce)
                    sock.sendto(data, target)
                    if self.announced != self.announce:
                        self.announced = self.announce
                        self.emit(event="announced", size=len(data), damage=self.announce)
                await asyncio.sleep(self.args.discovery_interval / 1000.0)
        finally:
            sock.close()

    # --- the instrument's frames --------------------------------------------

    async def on_client(self, reader, writer):
        if self.writer is not None:
            # One instrument at a time, as the hub has one link per device.
            writer.close()
            return
        self.conns += 1
        self.conn = conn = self.conns
        self.writer = writer
        self.emit(event="connected", conn=conn)
        buf = bytearray()
        record = None  # [count, next number, joined payload]
        try:
            while True:
                data = await reader.read(65536)
                if not data:
                    break
                buf += data
                while True:
                    if not buf.startswith(HEAD):
                        at = buf.find(HEAD)
                        # keep a trailing 7E: it may be the head's first half
                        drop = at if at >= 0 else len(buf) - (1 if buf.endswith(b"\x7e") else 0)
                        if drop:
                            self.emit(event="error", conn=conn, what="junk", bytes=drop)
                            del buf[:drop]
                        if at < 0:
                            break
                    if len(buf) < HEADER:
                        break
                    count = int.from_bytes(buf[10:12], "big")
                    number = int.from_bytes(buf[12:14], "big")
                    n = int.from_bytes(buf[14:16], "big")
                    if n > MAX_PAYLOAD:
                        self.emit(event="error", conn=conn, what="bad_length", bytes=len(buf))
                        del buf[:2]  # look for the next head
                        continue
                    if len(buf) < HEADER + n + 2:
                        break
                    body = bytes(buf[HEADER:HEADER + n])
                    crc = int.from_bytes(buf[HEADER + n:HEADER + n + 2], "big")
                    if crc != crc16_modbus(body):
                        self.emit(event="error", conn=conn, what="bad_crc", bytes=HEADER + n + 2)
                        del buf[:HEADER + n + 2]
                        continue
                    del buf[:HEADER + n + 2]
                    plain = self.scramble(body)
                    if record is not None and number == record[1] and count == record[0]:
                        cmd = 3
                        record[1] += 1
                        record[2] += plain
                    else:
                        if record is not None:
                            self.emit(event="error", conn=conn, what="out_of_order", bytes=len(record[2]))
                            record = None
                        cmd = plain[0] if plain else None
                        if cmd in (2, 3) and (self.due > 0 or self.in_record):
                            self.emit(event="overlap", conn=conn, cmd=cmd)
                        if cmd == 3 and number == 1:
                            record = [count, 2, bytearray(plain)]
                            self.in_record = True
                    self.emit(event="frame", conn=conn, cmd=cmd, payload_hex=plain.hex(),
                              frame_count=count, frame_no=number, length=n)
                    if record is not None:
                        if record[1] > record[0]:
                            whole = bytes(record[2])
                            record = None
                            self.in_record = False
                            await self.on_record(conn, whole, count)
                    elif cmd in (1, 2):
                        await self.answer(cmd)
        except ConnectionError:
            pass
        finally:
            if self.writer is writer:
                self.writer = None
                self.due = 0
                self.in_record = False
            writer.close()
            self.emit(event="disconnected", conn=conn)

    async def answer(self, cmd):
        if self.silent:
            return
        if cmd == 1:
            c = self.args.tcp_cycle
            await self.send(bytes([1, 0, 0, c >> 8 & 0xFF, c & 0xFF, self.args.keep_time & 0xFF]), "login_reply")
        else:
            await self.answer_late(bytes([2, self.status_result & 0xFF]), "status_reply")

    async def answer_late(self, plain, what):
        # Counted as due from now until written, so a status or a record
        # that comes meanwhile is seen as an overlap.
        self.due += 1
        writer = self.writer

        async def later():
            if self.delay_ms:
                await asyncio.sleep(self.delay_ms / 1000.0)
            if self.writer is not writer:
                return
            self.due -= 1
            raw = self.frame(plain) * 2 if self.twice else None
            await self.send(plain, what, raw=raw)

        if self.delay_ms:
            asyncio.ensure_future(later())
        else:
            await later()

    async def on_record(self, conn, whole, count):
        try:
            records = json.loads(whole[23:].decode("utf-8"))
        except (UnicodeDecodeError, ValueError):
            records = None
        result = None
        if not self.silent:
            if self.refuse_next > 0:
                self.refuse_next -= 1
                result = self.args.refuse_result
            elif self.accept_next > 0:
                self.accept_next -= 1
                result = 0
            elif self.policy == "ack":
                result = 0
            elif self.policy == "refuse-all":
                result = self.args.refuse_result
        self.emit(event="record", conn=conn, cmd=3, payload_hex=whole.hex(), frame_count=count,
                  length=len(whole), record_count=whole[22] if len(whole) > 22 else None,
                  json=records, result=result)
        if result is not None:
            await self.answer_late(bytes([3, result & 0xFF]), "ack")

    # --- commands -----------------------------------------------------------

    async def command(self, line):
        words = line.split()
        if not words:
            return True
        op, rest = words[0], words[1:]
        if op == "request" and len(rest) == 1 and len(rest[0]) == 14:
            await self.send(bytes([0x82, 0]) + rest[0].encode("ascii"), "request")
        elif op == "silent" and rest in (["on"], ["off"]):
            self.silent = rest[0] == "on"
        elif op == "drop" and not rest:
            if self.writer is not None:
                w, self.writer = self.writer, None
                w.close()
        elif op == "policy" and len(rest) == 1 and rest[0] in ("ack", "refuse-all", "silent"):
            self.policy = rest[0]
        elif op == "refuse" and len(rest) == 1 and rest[0].isdigit():
            self.refuse_next = int(rest[0])
        elif op == "accept" and len(rest) == 1 and rest[0].isdigit():
            self.accept_next = int(rest[0])
        elif op == "delay" and len(rest) == 1 and rest[0].isdigit():
            self.delay_ms = int(rest[0])
        elif op == "twice" and rest in (["on"], ["off"]):
            self.twice = rest[0] == "on"
        elif op == "status-result" and len(rest) == 1 and rest[0].isdigit():
            self.status_result = int(rest[0])
        elif op == "damage" and 1 <= len(rest) <= 2 and rest[0] in ("crc", "head", "oversize", "junk", "split"):
            plain = bytes.fromhex(rest[1]) if len(rest) == 2 else bytes([2, 0])
            kind = rest[0]
            if kind == "crc":
                raw = self.frame(plain, bad_crc=True)
            elif kind == "head":
                raw = self.frame(plain, head=b"\x7e\x7b")
            elif kind == "oversize":
                raw = self.frame(plain, length=MAX_PAYLOAD + 1)
            elif kind == "junk":
                raw = b"\x01\x02\x03\x04\x05" + self.frame(plain)
            else:
                raw = self.frame(plain)
            await self.send(plain, "damage_" + kind, raw=raw, split=kind == "split")
        elif op == "announce" and len(rest) == 1 and rest[0] in ("none", "crc", "head", "off"):
            self.announce = rest[0]
        else:
            self.emit(event="bad_command", line=line)
            return True
        self.emit(event="ok", line=line)
        return True


async def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--port", type=int, default=0)
    ap.add_argument("--scramble-byte", type=int, default=0xA5, choices=range(256), metavar="0..255")
    ap.add_argument("--tcp-cycle", type=int, default=10)
    ap.add_argument("--keep-time", type=int, default=30)
    ap.add_argument("--status-result", type=int, default=0)
    ap.add_argument("--policy", default="ack", choices=("ack", "refuse-all", "silent"))
    ap.add_argument("--refuse-result", type=int, default=1)
    ap.add_argument("--discovery-port", type=int, default=0)
    ap.add_argument("--discovery-interval", type=int, default=1000)
    ap.add_argument("--discovery-damage", default="none", choices=("none", "crc", "head", "off"))
    ap.add_argument("--announce-ip", default="127.0.0.1")
    ap.add_argument("--announce-port", type=int, default=0)
    args = ap.parse_args()

    hub = Hub(args)
    server = await asyncio.start_server(hub.on_client, "127.0.0.1", args.port, reuse_address=True)
    hub.tcp_port = server.sockets[0].getsockname()[1]
    print("PORT %d" % hub.tcp_port, flush=True)
    if args.discovery_port:
        asyncio.get_running_loop().create_task(hub.announcer())

    loop = asyncio.get_running_loop()
    stdin = asyncio.StreamReader()
    await loop.connect_read_pipe(lambda: asyncio.StreamReaderProtocol(stdin), sys.stdin)
    while True:
        line = await stdin.readline()
        if not line or line.strip() == b"quit":
            break
        await hub.command(line.decode("utf-8", "replace").strip())
    server.close()


asyncio.run(main())
