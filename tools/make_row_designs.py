#!/usr/bin/env python3
"""Writes the simulated designs of the six line-scan applets
(applets/designs/{Tetra,Bina,Uno}Row*.design).

The design parameters that the applets bind at start-up are taken from the
lookup lists under tests/data/design_lists; the names looked up only when
used, the value kinds they share with the area designs, the registers, the
input events and the file layout come from make_area_designs.py. The other
events are those of the line designs.

Run from the repository root: python3 tools/make_row_designs.py
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_area_designs as area  # noqa: E402

# Cameras, colour, entries of each LUT table, design and bitstream identifiers.
APPLETS = {
    "TetraRowTrichrome": (4, "color", 16384, "dca0bb70-f9be-128b-b655-804660e95953",
                          "c917814a-0788-4521-a01e-a224fb15bcf3"),
    "TetraRowMono": (4, "gray", 16384, "5e54a616-1530-4a3d-19b7-cd12c05eb5e0",
                     "980a6361-34ba-47b8-bd64-0084c563cbeb"),
    "BinaRowTrichrome": (2, "color", 16384, "c1dc31a0-efdb-933b-8cae-1f2042dc8c24",
                         "1c9ed801-cf30-428a-833b-20fe516d0394"),
    "BinaRowMono": (2, "gray", 16384, "374ff613-95b8-70fb-7b0e-ae5d39094cb7",
                    "fe23b547-559c-492b-ab8c-e82cee89ddae"),
    "UnoRowTrichrome": (1, "color", 16384, "6d5d51f5-0960-d55a-d150-ecd631b2be71",
                        "1aa10803-a7d5-4141-89ad-5b32b227dd77"),
    "UnoRowMono": (1, "gray", 65536, "3fa8f310-b924-9dcf-da5a-a8696f5b37b6",
                   "fbf1ff6c-553a-4f5d-b681-f6946c63b57f"),
}

# Line trigger times in microseconds and the analyzer periods are doubles;
# the analyzers' pulse count difference is a signed 64-bit word.
LINE_DOUBLE = re.compile(r"_(LineTrgDebouncingTime|ImgTrgDebouncingTime|ExsyncPeriod|ExsyncExposure|Exsync2Delay|"
                         r"PeriodCurrent|PeriodMax|PeriodMin)$")
LINE_READ_ONLY = re.compile(r"_(ImgTrgIsBusy|PeriodCurrent|PeriodMax|PeriodMin)$")
LINE_START = {
    "Trigger_Trigger_ExsyncPeriod": "100.0",
    "Trigger_Trigger_ExsyncExposure": "50.0",
}


def list_param(name, uid, lut_entries):
    if name.endswith("_Analyzer_Difference_Status"):
        return (name, "int64", 64, "ro", "0")
    if LINE_DOUBLE.search(name):
        suffix = name.split("_", 2)[2]
        access = "ro" if LINE_READ_ONLY.search(name) else "rw"
        return (name, "double", 64, access, LINE_START.get(suffix, "0.0"))
    name, kind, width, access, start = area.list_param(name, uid, lut_entries)
    return (name, kind, width, "ro" if LINE_READ_ONLY.search(name) else access, start)


def events(cameras):
    trigger = "Device1_Process%d_Trigger_" % cameras
    out = [("Device1_Process%d_Overflow_Overflow" % k, 1) for k in range(cameras)]
    out += area.input_events(trigger + "Inputs_")
    for k in range(cameras):
        for edge in ("FrameStart", "FrameEnd", "LineStart", "LineEnd"):
            out.append((trigger + "Events_Events_LVAL_FVAL_Cam%d%s" % (k, edge), 0))
    for n in range(2):
        out.append((trigger + "Events_Events_LVAL_FVAL_CustomSignalEvent%d" % n, 1))
    return out


def main():
    for applet, (cameras, colour, lut_entries, uid, bitstream) in APPLETS.items():
        params = [list_param(n, uid, lut_entries) for n in area.design_list(applet)]
        params += area.moment_of_use_params(cameras, colour)
        head = ["design " + applet, "design-uid " + uid, "bitstream-uid " + bitstream]
        area.write_design(applet, "make_row_designs.py", head, params, area.registers(cameras), events(cameras))


if __name__ == "__main__":
    main()
