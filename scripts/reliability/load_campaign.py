#!/usr/bin/env python3
"""Holds a hundred concurrent clients on register daemons for a set time and checks that
every daemon stays up, answers every well-formed request and loses no document.

The clients speak the framed protocol themselves (docs/protocol.md), as an independent
peer of the control: status loops, one receipt seller per register, senders of malformed
and truncated frames, and clients that connect and vanish mid-frame. At the end each
daemon is stopped and its storage audited; every receipt a seller was acknowledged must be
in the archive with the sign it was given.

With --network-ofd the registers send their documents to a ferox-ofd server on the
network meanwhile; every document it received must read and follow the format's rows.

    load_campaign.py --build BUILD_DIR [--clients 100] [--registers 4] [--seconds 60]
                     [--network-ofd]
"""

import argparse
import asyncio
import json
import os
import random
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

START = 0x02
METHOD_REQUEST = 0x01
METHOD_ANSWER = 0x81
ERROR_ANSWER = 0xFF
ANSWER_WAIT = 30.0

INTEGER, BOOLEAN, TEXT, CURRENCY, DATETIME, DOUBLE, BYTES = range(7)


class LoadFailure(Exception):
    pass


def crc16_ccitt_false(data):
    crc = 0xFFFF
    for byte in data:
        crc ^= byte << 8
        for _ in range(8):
            crc = ((crc << 1) ^ 0x1021) if crc & 0x8000 else (crc << 1)
            crc &= 0xFFFF
    return crc


def frame(payload):
    return (bytes([START]) + struct.pack("<I", len(payload)) + payload +
            struct.pack("<H", crc16_ccitt_false(payload)))


def short_name(name):
    data = name.encode("ascii")
    return bytes([len(data)]) + data


def encode_value(value):
    kind, raw = value
    if kind == INTEGER:
        return bytes([INTEGER]) + struct.pack("<i", raw)
    if kind == TEXT:
        data = raw.encode("utf-16-le")
        return bytes([TEXT]) + struct.pack("<I", len(data) // 2) + data
    if kind == CURRENCY:
        return bytes([CURRENCY]) + struct.pack("<q", raw * 10000)
    if kind == DOUBLE:
        return bytes([DOUBLE]) + struct.pack("<d", raw)
    raise ValueError(kind)


def method_request(sequence, method, properties=None):
    properties = properties or {}
    body = bytes([METHOD_REQUEST]) + struct.pack("<I", sequence) + short_name(method)
    body += struct.pack("<H", len(properties))
    for name, value in properties.items():
        body += short_name(name) + encode_value(value)
    return frame(body)


class Cursor:
    def __init__(self, data):
        self.data, self.at = data, 0

    def take(self, count):
        if self.at + count > len(self.data):
            raise LoadFailure("ответ обрезан")
        chunk = self.data[self.at:self.at + count]
        self.at += count
        return chunk

    def unpack(self, form):
        return struct.unpack(form, self.take(struct.calcsize(form)))[0]


def decode_properties(cursor):
    values = {}
    for _ in range(cursor.unpack("<H")):
        name = cursor.take(cursor.unpack("<B")).decode("ascii")
        tag = cursor.unpack("<B")
        if tag == INTEGER:
            values[name] = cursor.unpack("<i")
        elif tag == BOOLEAN:
            values[name] = cursor.unpack("<B") != 0
        elif tag == TEXT:
            values[name] = cursor.take(2 * cursor.unpack("<I")).decode("utf-16-le")
        elif tag == CURRENCY:
            values[name] = cursor.unpack("<q") / 10000
        elif tag == DATETIME:
            if cursor.unpack("<B"):
                cursor.take(12)
            values[name] = None
        elif tag == DOUBLE:
            values[name] = cursor.unpack("<d")
        elif tag == BYTES:
            values[name] = cursor.take(cursor.unpack("<I"))
        else:
            raise LoadFailure(f"неизвестный тег значения {tag}")
    return values


async def read_answer(reader):
    """The next answer frame: (kind, sequence, result, properties)."""
    head = await reader.readexactly(5)
    if head[0] != START:
        raise LoadFailure(f"ответ начинается с {head[0]:#04x}")
    length = struct.unpack("<I", head[1:5])[0]
    payload = await reader.readexactly(length)
    crc = struct.unpack("<H", await reader.readexactly(2))[0]
    if crc != crc16_ccitt_false(payload):
        raise LoadFailure("неверная контрольная сумма ответа")
    cursor = Cursor(payload)
    kind = cursor.unpack("<B")
    sequence = cursor.unpack("<I")
    result = cursor.unpack("<i")
    properties = decode_properties(cursor) if kind == METHOD_ANSWER else {}
    return kind, sequence, result, properties


class Tally:
    def __init__(self):
        self.sent = 0
        self.answered = 0
        self.malformed_sent = 0
        self.error_answers = 0
        self.vanished = 0
        self.receipts = {}  # register index → {document number: fiscal sign}
        self.ofd_received = 0
        self.failures = []


class Client:
    def __init__(self, port, tally, rng):
        self.port, self.tally, self.rng = port, tally, rng
        self.sequence = 0
        self.reader = self.writer = None

    async def connect(self):
        self.reader, self.writer = await asyncio.open_connection("127.0.0.1", self.port)
        self.sequence = 0

    async def close(self):
        if self.writer:
            self.writer.close()
            try:
                await self.writer.wait_closed()
            except (ConnectionError, OSError):
                pass
        self.writer = None

    async def call(self, method, properties=None):
        """A well-formed request; its answer must come back with its sequence number."""
        self.sequence += 1
        self.tally.sent += 1
        self.writer.write(method_request(self.sequence, method, properties))
        await self.writer.drain()
        while True:
            kind, sequence, result, values = await asyncio.wait_for(
                read_answer(self.reader), ANSWER_WAIT)
            if sequence == self.sequence and kind == METHOD_ANSWER:
                self.tally.answered += 1
                return result, values
            if kind != ERROR_ANSWER or sequence != 0:
                raise LoadFailure(f"{method}: ответ {kind:#04x} с номером {sequence} "
                                  f"вместо {self.sequence}")


async def status_loop(client, deadline):
    await client.connect()
    while time.monotonic() < deadline:
        await client.call("GetECRStatus", {"Password": (INTEGER, 30)})
    await client.close()


async def seller(client, index, deadline):
    await client.connect()
    password = {"Password": (INTEGER, 30)}
    await client.call("CancelCheck", password)
    await client.call("OpenSession", password)
    sold = client.tally.receipts.setdefault(index, {})
    while time.monotonic() < deadline:
        price = client.rng.randint(1, 300)
        await client.call("OpenCheck", {**password, "CheckType": (INTEGER, 0)})
        await client.call("Sale", {**password, "Price": (CURRENCY, price),
                                   "Quantity": (DOUBLE, 1.0), "Department": (INTEGER, 1),
                                   "Tax1": (INTEGER, 0), "StringForPrinting": (TEXT, "Товар")})
        result, values = await client.call("CloseCheck", {**password,
                                                          "Summ1": (CURRENCY, price)})
        if result == 0:
            sold[values["DocumentNumber"]] = values["FiscalSign"] & 0xFFFFFFFF
        else:
            client.tally.failures.append(f"продажа на ККТ {index}: CloseCheck ответил {result}")
            return
    await client.close()


def malformed_bytes(rng):
    good = method_request(1, "GetECRStatus")
    choices = [
        bytes(rng.randrange(256) for _ in range(rng.randint(1, 64))),   # noise
        good[:rng.randint(1, len(good) - 1)],                           # cut short
        good[:-1] + bytes([good[-1] ^ 0xFF]),                           # wrong checksum
        bytes([START]) + struct.pack("<I", 0xFFFFFFF0),                 # absurd length
        frame(bytes(rng.randrange(256) for _ in range(rng.randint(1, 40)))),  # bad payload
        frame(bytes([METHOD_REQUEST]) + struct.pack("<I", 9) + short_name("NoSuchMethod") +
              struct.pack("<H", 0)),
    ]
    return rng.choice(choices)


async def malformed_sender(client, deadline):
    """Sends a malformed piece, drops the line, then must still be served."""
    while time.monotonic() < deadline:
        await client.connect()
        client.writer.write(malformed_bytes(client.rng))
        client.tally.malformed_sent += 1
        await client.writer.drain()
        await asyncio.sleep(client.rng.uniform(0, 0.05))
        await client.close()
        await client.connect()
        await client.call("GetECRStatus", {"Password": (INTEGER, 30)})
        await client.close()


async def vanisher(client, deadline):
    good = method_request(1, "GetECRStatus")
    while time.monotonic() < deadline:
        await client.connect()
        client.writer.write(good[:client.rng.randint(0, len(good))])
        await client.writer.drain()
        client.writer.transport.abort()
        client.writer = None
        client.tally.vanished += 1
        await asyncio.sleep(client.rng.uniform(0, 0.02))


async def guarded(task, tally, name):
    try:
        await task
    except (LoadFailure, ConnectionError, OSError, asyncio.TimeoutError,
            asyncio.IncompleteReadError) as failure:
        tally.failures.append(f"{name}: {type(failure).__name__}: {failure}")


async def hold(ports, clients, seconds, rng):
    tally = Tally()
    deadline = time.monotonic() + seconds
    tasks = []
    for index, port in enumerate(ports):
        tasks.append(guarded(seller(Client(port, tally, rng), index, deadline), tally,
                             f"продавец {index}"))
    kinds = [(status_loop, "опрос"), (malformed_sender, "порча"), (vanisher, "обрыв")]
    for number in range(clients - len(ports)):
        work, name = kinds[0] if number % 10 < 6 else kinds[1] if number % 10 < 8 else kinds[2]
        port = ports[number % len(ports)]
        tasks.append(guarded(work(Client(port, tally, rng), deadline), tally,
                             f"{name} {number}"))
    await asyncio.gather(*tasks)
    return tally


def start_ofd(build, log, env):
    """ferox-ofd on a port of the system's choice; what it prints goes to a file, read here
    for the port, since a pipe nobody reads would stop it."""
    printed = log + ".out"
    with open(printed, "w", encoding="utf-8") as out:
        process = subprocess.Popen(
            [os.path.join(build, "tools", "ferox-ofd", "ferox-ofd"), "--listen", "127.0.0.1:0",
             "--log", log], stdout=out, stderr=subprocess.DEVNULL, env=env)
    deadline = time.monotonic() + ANSWER_WAIT
    while time.monotonic() < deadline and process.poll() is None:
        with open(printed, encoding="utf-8") as out:
            lines = out.read().splitlines()
        if "Готово" in lines:
            for line in lines:
                if line.startswith("ОФД слушает "):
                    return process, int(line.rsplit(":", 1)[1])
        time.sleep(0.05)
    process.kill()
    raise LoadFailure("ferox-ofd не сообщил порт")


async def send_to_ofd(port, ofd_port):
    """Points the register at the OFD server: table 19, the server and its port."""
    client = Client(port, Tally(), random.Random(0))
    await client.connect()
    for field, value in ((1, (TEXT, "127.0.0.1")), (2, (INTEGER, ofd_port))):
        name = "ValueOfFieldString" if value[0] == TEXT else "ValueOfFieldInteger"
        result, _ = await client.call("WriteTable", {
            "Password": (INTEGER, 30), "TableNumber": (INTEGER, 19), "RowNumber": (INTEGER, 1),
            "FieldNumber": (INTEGER, field), name: value})
        if result != 0:
            raise LoadFailure(f"таблица 19, поле {field}: WriteTable ответил {result}")
    await client.close()


def check_ofd_log(log):
    """Every document the OFD received reads and follows the rows; the count of them."""
    failures, received = [], 0
    with open(log, encoding="utf-8") as lines:
        for line in lines:
            document = json.loads(line)
            if "error" in document:
                failures.append(f"ОФД не прочитал сообщение: {document['error']}")
                continue
            received += 1
            for problem in document.get("problems", []):
                failures.append(f"ОФД: ФД {document['documentNumber']}: {problem}")
    if received == 0:
        failures.append("ОФД не получил ни одного документа")
    return received, failures


def start_daemon(build, state, env, network_ofd=False):
    os.makedirs(state, exist_ok=True)
    if network_ofd:
        with open(os.path.join(state, "register.ini"), "w", encoding="utf-8") as ini:
            ini.write("[OFD]\nMode=network\n")
    process = subprocess.Popen(
        [os.path.join(build, "tools", "ferox-emulator", "ferox-emulator"), "--state", state,
         "--tcp", "127.0.0.1:0", "--announce", "127.0.0.1:9"],
        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, text=True)
    port = None
    for line in process.stdout:
        if line.startswith("TCP: "):
            port = int(line.strip().rsplit(":", 1)[1])
        if line.strip() == "Готово":
            break
    if port is None:
        process.kill()
        raise LoadFailure("демон не сообщил порт")
    return process, port


def audit_documents(build, state, env):
    run = subprocess.run([os.path.join(build, "tools", "ferox-audit", "ferox-audit"),
                          "--documents", state], capture_output=True, text=True, env=env)
    if run.returncode != 0:
        raise LoadFailure("аудит нашёл нарушения:\n" + run.stdout)
    documents = {}
    for line in run.stdout.splitlines():
        if line.startswith("ФД "):
            number, _, sign = line[3:].partition(" ФП ")
            documents[int(number)] = int(sign)
    return documents


def run(arguments):
    rng = random.Random(arguments.seed)
    root = tempfile.mkdtemp(prefix="ferox-load-")
    env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(root, "config"),
               XDG_DATA_HOME=os.path.join(root, "data"),
               FEROX_PORT_MAP=os.path.join(root, "ports.ini"))
    daemons = []
    ofd = None
    ofd_log = os.path.join(root, "ofd.jsonl")
    try:
        if arguments.network_ofd:
            ofd = start_ofd(arguments.build, ofd_log, env)
        for index in range(arguments.registers):
            daemons.append(start_daemon(arguments.build, os.path.join(root, f"kkt{index}"), env,
                                        arguments.network_ofd))
            if ofd:
                asyncio.run(send_to_ofd(daemons[-1][1], ofd[1]))
        tally = asyncio.run(hold([port for _, port in daemons], arguments.clients,
                                 arguments.seconds, rng))
        down = [index for index, (process, _) in enumerate(daemons) if process.poll() is not None]
        if down:
            tally.failures.append(f"демоны упали: {down}")
        for process, _ in daemons:
            process.send_signal(signal.SIGTERM)
            if process.wait(30) != 0:
                tally.failures.append(f"демон вышел с кодом {process.returncode}")
        if ofd:
            ofd[0].send_signal(signal.SIGTERM)
            if ofd[0].wait(30) != 0:
                tally.failures.append(f"ferox-ofd вышел с кодом {ofd[0].returncode}")
            tally.ofd_received, failures = check_ofd_log(ofd_log)
            tally.failures.extend(failures)
        for index, sold in tally.receipts.items():
            documents = audit_documents(arguments.build, os.path.join(root, f"kkt{index}"), env)
            for number, sign in sold.items():
                if documents.get(number) != sign:
                    tally.failures.append(f"ККТ {index}: ФД {number} с ФП {sign} потерян")
        return tally
    finally:
        for process, _ in daemons + ([ofd] if ofd else []):
            if process.poll() is None:
                process.kill()
        shutil.rmtree(root, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True, help="папка сборки проекта")
    parser.add_argument("--clients", type=int, default=100)
    parser.add_argument("--registers", type=int, default=4)
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--network-ofd", action="store_true",
                        help="документы идут на ferox-ofd по сети")
    arguments = parser.parse_args()
    if arguments.seed is None:
        arguments.seed = random.randrange(1 << 30)
    print(f"Зерно {arguments.seed}", flush=True)
    try:
        tally = run(arguments)
    except LoadFailure as failure:
        print(f"ОШИБКА: {failure}", file=sys.stderr)
        return 1
    receipts = sum(len(sold) for sold in tally.receipts.values())
    print(f"Клиентов {arguments.clients} на {arguments.registers} ККТ, {arguments.seconds:.0f} с: "
          f"запросов {tally.sent}, ответов {tally.answered}, испорченных посылок "
          f"{tally.malformed_sent}, обрывов {tally.vanished}, чеков {receipts}" +
          (f", документов в ОФД {tally.ofd_received}" if arguments.network_ofd else ""))
    for failure in tally.failures:
        print(f"ОШИБКА: {failure}", file=sys.stderr)
    if tally.answered != tally.sent and not tally.failures:
        print("ОШИБКА: не на все запросы пришёл ответ", file=sys.stderr)
        return 1
    return 1 if tally.failures else 0


if __name__ == "__main__":
    sys.exit(main())
