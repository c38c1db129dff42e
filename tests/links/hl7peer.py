#!/usr/bin/env python3
"""A LIS for the tests: the MLLP server and HL7 parser of python3-hl7 on
loopback. Prints "PORT <n>" when listening, then one JSON line per message:
{"conn": n, "fields": [[segment id, field 1, ...], ...],
 "text": [[...the same fields unescaped...], ...]}.

Modes (--mode):
  accept     read every message of every connection
  close      accept each connection and close it at once
  once       read one message per connection and close it (before it is
             printed)
  blackhole  listen with a full accept queue: connection attempts hang
  cut        read the first 60 bytes of each connection and close it; the
             receive buffer is kept small, so the LIS cannot have taken
             more of a larger message by then (the close resets it)
  stall      the same small buffer; connections are accepted but neither
             read nor printed until the command "read", then read as in
             accept
Reads commands on standard input: "quit" ends it.
"""
import argparse
import asyncio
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
    args = ap.parse_args()
    loop = asyncio.get_running_loop()
    conns = 0

    def print_message(conn, message):
        print(json.dumps({"conn": conn,
                          "fields": fields_of(message, False),
                          "text": fields_of(message, True)}),
              flush=True)

    async def on_client(reader, writer):
        nonlocal conns
        conns += 1
        conn = conns
        print(json.dumps({"connected": conn}), flush=True)
        try:
            if args.mode == "close":
                return
            while True:
                message = await reader.readmessage()
                if args.mode == "once":
                    # Gone before the test hears of the message.
                    writer.close()
                    await writer.wait_closed()
                print_message(conn, message)
                if args.mode == "once":
                    return
        except (asyncio.IncompleteReadError, ConnectionError):
            pass
        finally:
            writer.close()

    async def cut_clients(sock):
        nonlocal conns
        while True:
            client, _ = await loop.sock_accept(sock)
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

    reading = asyncio.Event()

    async def stall_clients(sock):
        async def held(client):
            await reading.wait()
            reader, writer = await hl7.mllp.open_hl7_connection(sock=client, encoding="utf-8")
            await on_client(reader, writer)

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
        server = await hl7.mllp.start_hl7_server(on_client, "127.0.0.1", args.port,
                                                 encoding="utf-8", reuse_address=True)
        port = server.sockets[0].getsockname()[1]
    print("PORT %d" % port, flush=True)

    stdin = asyncio.StreamReader()
    await loop.connect_read_pipe(lambda: asyncio.StreamReaderProtocol(stdin), sys.stdin)
    while True:
        line = await stdin.readline()
        if not line or line.strip() == b"quit":
            break
        if line.strip() == b"read":
            reading.set()
    if serving:
        serving.cancel()
    for s in keep:
        s.close()


asyncio.run(main())
