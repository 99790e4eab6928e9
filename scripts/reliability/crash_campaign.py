#!/usr/bin/env python3
"""Kills the register daemon with SIGKILL at random moments while a console drives
receipts, Z reports and re-registrations through it, and checks after every kill that
nothing it acknowledged was lost or changed.

After each kill the state folder is audited with ferox-audit (every document from 1 to the
last present, whole and signed by the storage; the OFD queue in step with the archive),
every document the console saw acknowledged must be there with the sign it was given, and
the storage's last number may exceed the acknowledged documents by the one the kill cut
short at most.

    crash_campaign.py --build BUILD_DIR [--kills 200] [--seed N] [--keep DIR]
"""

import argparse
import collections
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

# Calls that issue exactly one fiscal document when they answer 0.
ISSUING_CALLS = ("OpenSession", "CloseCheck", "PrintReportWithCleaning",
                 "FNBuildReregistrationReport", "FNBuildRegistrationReport")
# A storage takes twelve registrations; the campaign leaves room for the first one and
# for a re-registration a kill may have cut short.
REREGISTRATION_BUDGET = 9
INN = "1234567894"

CALL_LINE = re.compile(r"^(\w+): (-?\d+)")
VALUE_LINE = re.compile(r"^(DocumentNumber|FiscalSign)=(-?\d+)$")
AUDIT_DOCUMENT = re.compile(r"^ФД (\d+) ФП (\d+)$")
AUDIT_SUMMARY = re.compile(r"последний ФД (\d+)")


class CampaignFailure(Exception):
    pass


def tool(build, name):
    path = os.path.join(build, "tools", name, name)
    if not os.access(path, os.X_OK):
        raise CampaignFailure(f"нет программы {path}: соберите проект")
    return path


def isolated_environment(root):
    env = dict(os.environ)
    env["XDG_CONFIG_HOME"] = os.path.join(root, "config")
    env["XDG_DATA_HOME"] = os.path.join(root, "data")
    env["FEROX_PORT_MAP"] = os.path.join(root, "ports.ini")
    env.setdefault("QT_QPA_PLATFORM", "offscreen")
    return env


def write_settings(state):
    os.makedirs(state, exist_ok=True)
    with open(os.path.join(state, "register.ini"), "w", encoding="utf-8") as settings:
        # The OFD confirms a second after each document, so the queue moves between kills.
        settings.write("[FiscalStorage]\nFresh=true\n\n[OFD]\nEnabled=true\nDelaySeconds=1\n")


class Daemon:
    def __init__(self, build, state, env):
        self.process = subprocess.Popen(
            [tool(build, "ferox-emulator"), "--state", state, "--tcp", "127.0.0.1:0",
             "--announce", "127.0.0.1:9"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, text=True)
        self.port = None
        deadline = time.monotonic() + 20
        for line in self.process.stdout:
            if line.startswith("TCP: "):
                self.port = int(line.strip().rsplit(":", 1)[1])
            if line.strip() == "Готово":
                break
            if time.monotonic() > deadline:
                break
        if self.port is None:
            self.kill()
            raise CampaignFailure("демон не сообщил порт")
        # Keep reading so the daemon never blocks on a full pipe.
        threading.Thread(target=self.process.stdout.read, daemon=True).start()

    def kill(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGKILL)
        self.process.wait()


def registration_details():
    return ["set Password 30", "set Timeout 3000", "call ReadSerialNumber", f"set INN {INN}",
            f"generate-rnm 7 {INN}", "set TaxType 1", "set WorkMode 0"]


def register_storage(build, daemon, env):
    """The campaign's storage is registered before the first kill, under its own INN."""
    script = registration_details() + ["call FNBuildRegistrationReport", "expect-result 0"]
    run = subprocess.run(
        [tool(build, "ferox-cli"), "--device", f"tcp:127.0.0.1:{daemon.port}", "-"],
        input="\n".join(script) + "\n", capture_output=True, text=True, env=env, timeout=60)
    if run.returncode != 0:
        raise CampaignFailure("регистрация не прошла:\n" + run.stdout + run.stderr)


def session_preamble():
    return registration_details() + [
        # A receipt the previous kill left open is cancelled; a closed shift is opened.
        "call CancelCheck", "call OpenSession", "get DocumentNumber", "get FiscalSign",
    ]


def receipt(rng):
    price = rng.randint(1, 500)
    return ["set CheckType 0", "call OpenCheck", "set Department 1", "set Tax1 0",
            f"set Price {price}", "set Quantity 1", 'set StringForPrinting "Товар"',
            "call Sale", f"set Summ1 {price}", "call CloseCheck", "get DocumentNumber",
            "get FiscalSign"]


def z_report():
    return ["call PrintReportWithCleaning", "get DocumentNumber", "get FiscalSign",
            "call OpenSession", "get DocumentNumber", "get FiscalSign"]


def reregistration(rng):
    return ["call PrintReportWithCleaning", "get DocumentNumber", "get FiscalSign",
            "set RegistrationReasonCode 3", f"set TaxType {rng.choice((1, 2, 4, 8))}",
            "call FNBuildReregistrationReport", "get DocumentNumber", "get FiscalSign",
            "call OpenSession", "get DocumentNumber", "get FiscalSign"]


def workload(rng, with_reregistration):
    """The console's lines for one round; a re-registration comes early, before most kills."""
    lines = session_preamble()
    rereg_at = rng.randrange(8) if with_reregistration else -1
    for block in range(300):
        if block == rereg_at:
            lines += reregistration(rng)
        elif rng.random() < 0.08:
            lines += z_report()
        else:
            lines += receipt(rng)
    return lines


class Acknowledgements:
    """What the console's output says the register acknowledged."""

    def __init__(self):
        self.issued = 0          # calls that answered 0 and so issued a document
        self.by_call = collections.Counter()
        self.signs = {}          # document number → fiscal sign, where the console read both
        self._pending = None     # a successful issuing call whose number is not read yet
        self._number = None

    def read(self, line):
        call = CALL_LINE.match(line)
        if call and call.group(1) in ISSUING_CALLS:
            self._pending = call.group(2) == "0"
            if self._pending:
                self.issued += 1
                self.by_call[call.group(1)] += 1
            self._number = None
            return
        value = VALUE_LINE.match(line)
        if not value or not self._pending:
            return
        if value.group(1) == "DocumentNumber":
            self._number = int(value.group(2))
        elif self._number is not None:
            self.signs[self._number] = int(value.group(2)) & 0xFFFFFFFF
            self._pending = False


def drive_and_kill(build, daemon, env, lines, moment):
    console = subprocess.Popen(
        [tool(build, "ferox-cli"), "--device", f"tcp:127.0.0.1:{daemon.port}", "-"],
        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env,
        text=True, bufsize=1)
    acknowledgements = Acknowledgements()
    output = []

    def feed():
        try:
            console.stdin.write("\n".join(lines) + "\n")
            console.stdin.close()
        except (BrokenPipeError, OSError):
            pass

    def collect():
        for line in console.stdout:
            output.append(line.rstrip("\n"))

    feeder = threading.Thread(target=feed, daemon=True)
    collector = threading.Thread(target=collect, daemon=True)
    feeder.start()
    collector.start()
    time.sleep(moment)
    daemon.kill()
    # Whatever the console printed before the kill is all it was told.
    time.sleep(0.05)
    console.kill()
    console.wait()
    collector.join(5)
    for line in output:
        acknowledgements.read(line)
    return acknowledgements


def audit(build, state, env):
    run = subprocess.run([tool(build, "ferox-audit"), "--documents", state],
                         capture_output=True, text=True, env=env)
    documents = {}
    last = None
    for line in run.stdout.splitlines():
        document = AUDIT_DOCUMENT.match(line)
        if document:
            documents[int(document.group(1))] = int(document.group(2))
        summary = AUDIT_SUMMARY.search(line)
        if summary:
            last = int(summary.group(1))
    if run.returncode != 0 or last is None:
        raise CampaignFailure("аудит нашёл нарушения:\n" + run.stdout + run.stderr)
    return last, documents


def check_round(kill, before, last, documents, acknowledged, seen):
    if last < before + acknowledged.issued or last > before + acknowledged.issued + 1:
        raise CampaignFailure(
            f"убийство {kill}: до него последний ФД {before}, подтверждено {acknowledged.issued} "
            f"новых, а в накопителе последний ФД {last}")
    seen.update(acknowledged.signs)
    for number, sign in seen.items():
        if documents.get(number) != sign:
            raise CampaignFailure(
                f"убийство {kill}: ФД {number} подтверждён с ФП {sign}, в архиве "
                f"{documents.get(number)}")


def run_campaign(arguments):
    rng = random.Random(arguments.seed)
    root = arguments.keep or tempfile.mkdtemp(prefix="ferox-crash-")
    state = os.path.join(root, "state")
    env = isolated_environment(root)
    write_settings(state)
    daemon = Daemon(arguments.build, state, env)
    try:
        register_storage(arguments.build, daemon, env)
    finally:
        daemon.kill()
    before, _ = audit(arguments.build, state, env)
    seen = {}
    reregistrations = 0
    issued = collections.Counter()
    started = time.monotonic()
    for kill in range(1, arguments.kills + 1):
        with_rereg = reregistrations < REREGISTRATION_BUDGET and rng.random() < 0.05
        reregistrations += with_rereg
        lines = workload(rng, with_rereg)
        daemon = Daemon(arguments.build, state, env)
        acknowledged = drive_and_kill(arguments.build, daemon, env, lines,
                                      rng.uniform(0.05, arguments.longest))
        last, documents = audit(arguments.build, state, env)
        check_round(kill, before, last, documents, acknowledged, seen)
        issued.update(acknowledged.by_call)
        before = last
        if kill % 20 == 0 or kill == arguments.kills:
            print(f"убийств {kill}: ФД в накопителе {last}, подтверждено "
                  f"{sum(issued.values())}, ФП сверено {len(seen)}", flush=True)
    seconds = time.monotonic() - started
    if not arguments.keep:
        shutil.rmtree(root, ignore_errors=True)
    print(f"Итог: {arguments.kills} убийств, {sum(issued.values())} подтверждённых ФД (чеков "
          f"{issued['CloseCheck']}, отчётов о закрытии смены {issued['PrintReportWithCleaning']}, "
          f"открытий смены {issued['OpenSession']}, перерегистраций "
          f"{issued['FNBuildReregistrationReport']}), последний ФД {before}, ФП сверено "
          f"{len(seen)}, потерь нет ({seconds:.0f} с)")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True, help="папка сборки проекта")
    parser.add_argument("--kills", type=int, default=200)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--longest", type=float, default=2.0,
                        help="самое позднее убийство после начала работы, с")
    parser.add_argument("--keep", help="папка для состояния (по умолчанию временная)")
    arguments = parser.parse_args()
    if arguments.seed is None:
        arguments.seed = random.randrange(1 << 30)
    print(f"Зерно {arguments.seed}", flush=True)
    try:
        run_campaign(arguments)
    except CampaignFailure as failure:
        print(f"ОШИБКА: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
