#!/usr/bin/env python3
"""A LIS for the tests: the MLLP server and HL7 parser of python3-hl7 on
loopback, answering each message it reads with the acknowledgement that
python3-hl7 builds for it (MSA|AA|<its control id>), as an HL7 receiver
does. Prints "PORT <n>" when listening, then one JSON line per message:
{"conn": n, "answer": what it answered,
 "fields": [[segment id, field 1, ...], ...],
 "text": [[...the same fields unescaped...], ...]}.

Modes (--mode):
  accept     read every message of every connection
  close      accept each connection and close it at once
  once       read one message per connection, answer it and close it
             (before it is printed)
  blackhole  listen with a full accept queue: connection attempts hang
  cut        read the first 60 bytes of a connection and close it; the
             receive buffer is kept small, so the LIS cannot have taken
             more of a larger message by then (the close resets it)
  stall      the same small buffer; connections are accepted but neither
             read nor printed until the command "read", then read as in
             accept

--answer, in place of AA for the first --times messages (every message
when --times is not given; for cut, the first --times connections are cut
and later ones read as in accept):
  AE, AR, CE, CR  that code for the message's control id
  other      AA for another control id, then the connection is closed
  wrongid    AA for another control id; the connection stays up
  drop       nothing; the connection is closed
  none       nothing, ever; the connection stays up
--pid: only messages of this sample ID (PID-3) get the --answer and count
for --times; the others are answered AA.
--also ID:CODE:N (repeatable): the first N messages of sample ID ID get
CODE (as for --answer; every one with N = -1), whatever --pid says; given
again for the same ID, the next N get the next CODE; then as the other
options say.
--down-after n, --down-ms t (accept): once n messages were answered, every
connection is closed and the port is not listened on for t ms ({"down": n}
and {"up": n} are printed; one accepted as it stopped is closed at once);
then it is listened on again. With
--down-closes it is listened on, and each connection closed at once
({"closed": n}), as a LIS whose service is down behind its port does.
--close-after t (accept): each connection is closed (its sending side)
t ms after the accept, with no answer, as a LIS down behind a forwarder or
on a slow network; what arrived on it is still read and printed with the
answer "drop", so each message the link wrote is seen. With --times n only
the first n connections are closed that way; later ones are as in accept;
so are those after the command "back" ({"back": n} is printed).
--idle-close t (accept): a connection that carries no byte for t ms is
closed ({"idle closed": n}), as a LIS that closes idle connections.
--delay-ms t: each answer goes t ms after its message was read, as a slow
LIS's; the next message is read after it.
--every n: only every n-th message (of those --pid names) gets the
--answer; the others are answered AA.
Reads commands on standard input: "quit" ends it, "back" as above.
"""
import argparse
import asyncio
import gc
import json
import socket
import sys

import hl7
import hl7.mllp


def fields_of(message, unescape):
    out = []
    for segment in message:
        row = []
        for field in segment:
            text = str(field)
            row.append(message.unescape(text) if unescape else text)
        out.append(row)
    return out


async def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--port", type=int, default=0)
    ap.add_argument("--mode", default="accept")
    ap.add_argument("--answer", default="AA")
    ap.add_argument("--times", type=int, default=-1)
    ap.add_argument("--pid", default=None)
    ap.add_argument("--down-after", type=int, default=-1)
    ap.add_argument("--down-ms", type=int, default=0)
    ap.add_argument("--down-closes", action="store_true")
    ap.add_argument("--close-after", type=int, default=-1)
    ap.add_argument("--also", action="append", default=[])
    ap.add_argument("--idle-close", type=int, default=-1)
    ap.add_argument("--delay-ms", type=int, default=0)
    ap.add_argument("--every", type=int, default=1)
    args = ap.parse_args()
    loop = asyncio.get_running_loop()
    conns = 0
    closing = 0  # connections closed after --close-after
    odd = 0  # messages given the --answer so far
    named = 0  # messages --pid names, for --every
    answered = 0  # messages answered in all
    writers = set()  # of the open connections
    server = None
    is_down = False
    back = False  # --close-after no longer applies

    def print_message(conn, message, answer):
        print(json.dumps({"conn": conn,
                          "answer": answer,
                          "fields": fields_of(message, False),
                          "text": fields_of(message, True)}),
              flush=True)

    also = {}  # sample ID: [[code, messages left to get it], ...]
    for entry in args.also:
        pid, code, n = entry.split(":")
        also.setdefault(pid, []).append([code, int(n)])

    def answer_for(message):
        nonlocal odd, named
        pid = str(message.segment("PID")(3))
        while also.get(pid) and also[pid][0][1] == 0:
            also[pid].pop(0)
        if also.get(pid):
            also[pid][0][1] -= 1
            return also[pid][0][0]
        if args.pid is not None and str(message.segment("PID")(3)) != args.pid:
            return "AA"
        named += 1
        if (named - 1) % args.every != 0:
            return "AA"
        if args.answer == "none":
            return "none"
        if args.times < 0 or odd < args.times:
            odd += 1
            return args.answer
        return "AA"

    async def answer(writer, message, code):
        """Answers the message; True when the connection is to be closed."""
        if code == "none":
            return False
        if code == "drop":
            return True
        if args.delay_ms > 0:
            await asyncio.sleep(args.delay_ms / 1000.0)
        ack = message.create_ack("AA" if code in ("other", "wrongid") else code)
        if code in ("other", "wrongid"):
            ack.segment("MSA").assign_field(str(int(str(message.segment("MSH")(10))) + 1000), 2)
        writer.writemessage(ack)
        await writer.drain()
        return code == "other"

    async def closed_later(reader, writer, conn):

        async def close_side():
            await asyncio.sleep(args.close_after / 1000.0)
            writer.transport.write_eof()
            print(json.dumps({"closed after": conn}), flush=True)

        closing = asyncio.ensure_future(close_side())
        try:
            # Read until the link has closed its end too.
            while True:
                message = await reader.readmessage()
                print_message(conn, message, "drop")
        except (asyncio.IncompleteReadError, ConnectionError):
            pass
        finally:
            closing.cancel()

    async def on_client(reader, writer):
        nonlocal conns, answered, closing
        if is_down:
            writer.transport.abort()
            print(json.dumps({"closed": conns}), flush=True)
            return
        conns += 1
        conn = conns
        print(json.dumps({"connected": conn}), flush=True)
        writers.add(writer)
        try:
            if args.mode == "close":
                return
            if args.close_after >= 0 and not back and (args.times < 0 or closing < args.times):
                closing += 1
                await closed_later(reader, writer, conn)
                return
            while True:
                if args.idle_close >= 0:
                    try:
                        message = await asyncio.wait_for(reader.readmessage(), args.idle_close / 1000.0)
                    except asyncio.TimeoutError:
                        print(json.dumps({"idle closed": conn}), flush=True)
                        return
                else:
                    message = await reader.readmessage()
                code = answer_for(message)
                gone = await answer(writer, message, code)
                answered += 1
                down = answered == args.down_after
                if args.mode == "once" or gone or down:
                    # Gone before the test hears of the message.
                    writer.close()
                    await writer.wait_closed()
                print_message(conn, message, code)
                if down:
                    await go_down()
                if args.mode == "once" or gone or down:
                    return
        except (asyncio.IncompleteReadError, ConnectionError):
            pass
        finally:
            writers.discard(writer)
            writer.close()

    async def listen():
        nonlocal server
        server = await hl7.mllp.start_hl7_server(on_client, "127.0.0.1", args.port,
                                                 encoding="utf-8", reuse_address=True)
        return server.sockets[0].getsockname()[1]

    async def go_down():
        nonlocal is_down
        # A connection the server accepted as it stopped is closed too, as
        # a LIS whose service stops closes every one.
        is_down = True
        for w in list(writers):
            w.close()
        if not args.down_closes:
            # Connections accepted just now are served (and closed, being
            # down) before the server stops; one asyncio still accepts as it
            # stops is left half made, held only by a reference cycle, with
            # its socket open: collected, it closes as a stopped LIS's does.
            await asyncio.sleep(0.05)
            server.close()
            await asyncio.sleep(0)
            gc.collect()
        print(json.dumps({"down": answered}), flush=True)
        await asyncio.sleep(args.down_ms / 1000.0)
        if not args.down_closes:
            await listen()
        is_down = False
        print(json.dumps({"up": answered}), flush=True)

    async def cut_clients(sock):
        nonlocal conns
        while True:
            client, _ = await loop.sock_accept(sock)
            if args.times >= 0 and conns >= args.times:
                asyncio.ensure_future(read_client(client))
                continue
            conns += 1
            print(json.dumps({"connected": conns}), flush=True)
            head = b""
            try:
                while len(head) < 60:
                    chunk = await loop.sock_recv(client, 60 - len(head))
                    if not chunk:
                        break
                    head += chunk
            except ConnectionError:
                pass
            client.close()
            print(json.dumps({"cut": conns, "bytes": len(head)}), flush=True)

    async def read_client(client):
        client.setblocking(False)
        reader, writer = await hl7.mllp.open_hl7_connection(sock=client, encoding="utf-8")
        await on_client(reader, writer)

    reading = asyncio.Event()

    async def stall_clients(sock):
        async def held(client):
            await reading.wait()
            await read_client(client)

        while True:
            client, _ = await loop.sock_accept(sock)
            asyncio.ensure_future(held(client))

    keep = []
    serving = None
    if args.mode in ("cut", "stall"):
        sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        # Set before listen: the accepted sockets inherit it.
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 2048)
        sock.bind(("127.0.0.1", args.port))
        sock.listen(8)
        sock.setblocking(False)
        keep = [sock]
        serve = cut_clients if args.mode == "cut" else stall_clients
        serving = asyncio.ensure_future(serve(sock))
        port = sock.getsockname()[1]
    elif args.mode == "blackhole":
        sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        sock.bind(("127.0.0.1", args.port))
        sock.listen(0)
        filler = socket.create_connection(sock.getsockname())
        keep = [sock, filler]
        port = sock.getsockname()[1]
    else:
        port = await listen()
        args.port = port  # listened on again after a down time
    print("PORT %d" % port, flush=True)

    stdin = asyncio.StreamReader()
    await loop.connect_read_pipe(lambda: asyncio.StreamReaderProtocol(stdin), sys.stdin)
    while True:
        line = await stdin.readline()
        if not line or line.strip() == b"quit":
            break
        if line.strip() == b"read":
            reading.set()
        if line.strip() == b"back":
            back = True
            print(json.dumps({"back": conns}), flush=True)
    if serving:
        serving.cancel()
    for s in keep:
        s.close()


asyncio.run(main())
