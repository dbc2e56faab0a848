#!/usr/bin/env python3
"""Writes the seed inputs of the session, config and journal fuzz targets
from the sandbox server's real replies and the model fixtures.

    tests/fuzz/make_seeds.py build/sandbox/morvek-sandbox OUT_DIR \
        [build/tests/fuzz_journal_seeds]

OUT_DIR gets session/ and config/ subfolders, and journal/ when the journal
seed program is given. Each session seed is a script followed by the replies
its steps will ask for, in order. The journal seeds are journals and
transaction documents that the program writes from sessions edited against
the journal target's own server (the model fixtures), so that they restore
there."""
import os
import subprocess
import sys
import urllib.request

SEP = "\n==\n"


def main():
    sandbox, out = sys.argv[1], sys.argv[2]
    os.makedirs(os.path.join(out, "session"), exist_ok=True)
    os.makedirs(os.path.join(out, "config"), exist_ok=True)
    proc = subprocess.Popen([sandbox, "--seed", "--port", "0", "--quiet"],
                            stdout=subprocess.PIPE, text=True)
    try:
        base = proc.stdout.readline().strip()
        sid = fetch(base, "call/getSession?user=demo&pass=demo")

        def get(path):
            return fetch(base, path, sid)

        stations = get("call/listStations")
        classes = get("call/listTransmissionClasses")
        modulations = get("call/listModulations")
        first_station = between(stations, "<ID>", "</ID>")
        with_broadcasts = get("station/%s?flags=broadcasts" % first_station)
        first_broadcast = between(with_broadcasts.split("<broadcast>", 1)[1], "<ID>", "</ID>")
        with_tx = get("broadcast/%s?flags=broadcast-transmissions" % first_broadcast)
        station = get("station/%s" % first_station)
        broadcast = get("broadcast/%s" % first_broadcast)
        tx_id = between(with_tx.split("<transmission>", 1)[1], "<ID>", "</ID>") \
            if "<transmission>" in with_tx else "1"
        transmission = get("transmission/%s" % tx_id)
        cls = get("transmissionClass/%s" % between(classes, "<ID>", "</ID>"))
        refresh = [stations, classes, modulations]
        imported = "Import successful: 1 created, 2 updated, 0 deleted.\ncreated station -1 as 99\n"

        seeds = {
            "browse": ("LRB0T0", [sid] + refresh + [with_broadcasts, with_tx]),
            "reload_each": ("LRB0T0O0O1O2O3", [sid] + refresh + [with_broadcasts, with_tx, station,
                                                                  broadcast, transmission, cls]),
            "edit_upload": ("LRB0T0E0F0G0I0M0NW0X0U",
                            [sid] + refresh + [with_broadcasts, with_tx, imported] + refresh),
            "delete_rollback": ("LRB0T0x0r0D1d0U",
                                [sid] + refresh + [with_broadcasts, with_tx, transmission,
                                                   with_broadcasts, with_tx, imported] + refresh),
            "refused": ("LRRU", [sid, "!503 busy"] + refresh + ["!422 Import refused: no"]),
            "cut": ("LRU", [sid] + refresh + ["~200 " + imported] + refresh),
            "cleared": ("LRCK0", [sid] + refresh + refresh),
        }
        for name, (script, replies) in seeds.items():
            write(os.path.join(out, "session", name), SEP.join([script] + replies))
    finally:
        proc.terminate()
        proc.wait()

    fixtures = os.path.join(os.path.dirname(__file__), "..", "fixtures", "model")
    for name in sorted(os.listdir(fixtures)):
        with open(os.path.join(fixtures, name)) as f:
            body = f.read()
        write(os.path.join(out, "session", "fixture_" + name),
              SEP.join(["LRB0T0O1", "id", body, body, body, body, body, body]))

    configs = {
        "full": '<?xml version="1.0" encoding="UTF-8"?>\n<Config class="TConfig">\n'
                '  <APIURL>https://api.example.org/api/</APIURL>\n'
                '  <StorePassword>True</StorePassword>\n  <UserName>editor</UserName>\n</Config>\n',
        "password_kept": '<Config class="TConfig"><StorePassword>False</StorePassword>'
                         '<Password>old</Password><UserName>x</UserName></Config>',
        "bad_url": '<Config><APIURL>ftp://example.org</APIURL><Unknown>1</Unknown></Config>',
        "template": '<Config template="5"><UserName>t</UserName></Config>',
    }
    for name, body in configs.items():
        write(os.path.join(out, "config", name), body)

    if len(sys.argv) > 3:
        subprocess.run([sys.argv[3], os.path.join(out, "journal")], check=True,
                       stdout=subprocess.DEVNULL)


def fetch(base, path, sid=None):
    req = urllib.request.Request(base + path)
    if sid:
        req.add_header("X-API-Session", sid)
    with urllib.request.urlopen(req) as r:
        return r.read().decode().strip() if sid is None else r.read().decode()


def between(text, a, b):
    return text.split(a, 1)[1].split(b, 1)[0]


def write(path, text):
    with open(path, "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
