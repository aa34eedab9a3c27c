#!/usr/bin/env python3
"""Writes the parameter, register and event lines of the simulated designs
of the nine area applets (applets/designs/{Tetra,Bina,Uno}Frame*.design).

The design parameters that the applets bind at start-up are taken from the
lookup lists under tests/data/design_lists; the names that the applets look
up only when they use them (debug modules, output-format inputs, power
channels) are added here. The design, design-uid and bitstream-uid lines of
an existing file are kept.

Run from the repository root: python3 tools/make_area_designs.py
"""
import os
import re

# Cameras, colour of the output formats and entries of each LUT table.
APPLETS = {
    "TetraFrameMosaic": (4, "color", 4096),
    "TetraFrameTrichrome": (4, "color", 16384),
    "TetraFrameMono": (4, "gray", 16384),
    "BinaFrameMosaic": (2, "color", 16384),
    "BinaFrameTrichrome": (2, "color", 16384),
    "BinaFrameMono": (2, "gray", 16384),
    "UnoFrameMosaic": (1, "color", 16384),
    "UnoFrameTrichrome": (1, "color", 16384),
    "UnoFrameMono": (1, "gray", 65536),
}
# Power over CoaXPress channels: one per CoaXPress port of the board.
CHANNELS = 4

INT32 = re.compile(r"_(YMirror|BayerInit)$")
DOUBLE = re.compile(r"_(FpgaTemperature|FpgaVccInt|FpgaVccAux|FpgaVccBram|PcieCurrentLinkSpeed|\w*Coefficient)$")
STRING = re.compile(r"_(AppletUid|BuildTime)$")
READ_ONLY = re.compile(r"(_Status|_BoardStatus_\w+|_AppletProperties_\w+|_RamAddressWidth|_RamDataWidth|"
                       r"_LinkPixelSpace_Parallelism|_OverflowOccurred|_FillLevel)$")

START = {
    "BoardStatus_FpgaTemperature": "47.25",
    "BoardStatus_FpgaVccInt": "1.002",
    "BoardStatus_FpgaVccAux": "1.797",
    "BoardStatus_FpgaVccBram": "0.998",
    "BoardStatus_PcieCurrentLinkWidth": "4",
    "BoardStatus_PcieCurrentLinkSpeed": "2.5",
    "BoardStatus_PcieLinkGen2Capable": "1",
    "BoardStatus_PcieLinkPartnerGen2Capable": "1",
    "BoardStatus_PcieTrainedPayloadSize": "1",
    "BoardStatus_AlternativeBoardDetection": "1",
    "BoardStatus_FpgaDNA": "81985529216486895",
    "AppletProperties_BuildTime": "2016-03-08 11:42:05",
    "Buffer_0_DRAM_RamAddressWidth": "27",
    "Buffer_0_DRAM_RamDataWidth": "512",
    "Buffer_0_DRAM_DRAM_A_0_RamAddressWidth": "27",
    "Buffer_0_DRAM_DRAM_A_0_RamDataWidth": "512",
    "Buffer_0_LinkPixelSpace_Parallelism": "8",
    "Buffer_0_SensorWidth": "1024",
    "Buffer_0_SensorHeight": "1024",
    "Buffer_0_XLength": "1024",
    "Buffer_0_YLength": "1024",
}

FORMATS = {
    "color": ["FG_COL24", "FG_COL30", "FG_COL36", "FG_COL42", "FG_COL48"],
    "gray": ["FG_GRAY", "FG_GRAY10", "FG_GRAY12", "FG_GRAY14", "FG_GRAY16"],
}

# (name, type, width, access, start)
def list_param(name, uid, lut_entries):
    if name.endswith("_LUTcontent"):
        return (name, "uintfield", lut_entries, "rw", "")
    if name.endswith("_AppletUid"):
        return (name, "string", 0, "ro", uid)
    if STRING.search(name):
        kind, width = "string", 0
    elif name.endswith("_FpgaDNA"):
        kind, width = "uint64", 57
    elif DOUBLE.search(name):
        kind, width = "double", 64
    elif INT32.search(name):
        kind, width = "int32", 32
    else:
        kind, width = "uint32", 32
    access = "ro" if READ_ONLY.search(name) else "rw"
    suffix = name.split("_", 2)[2]
    start = START.get(suffix, "1.0" if name.endswith("Coefficient") else ("" if kind == "string" else "0"))
    return (name, kind, width, access, start)


# Debug modules of each camera as (name, type); a monitor also shows a pixel.
DEBUG_MODULES = [("CameraInput", "Inject"), ("BufferOutput", "InjectMonitor")]


def moment_of_use_params(cameras, colour):
    out = []
    for k in range(cameras):
        p = "Device1_Process%d_" % k
        out.append((p + "Debug_Entries", "string", 0, "ro", str(len(DEBUG_MODULES))))
        for i, (name, kind) in enumerate(DEBUG_MODULES):
            out += [
                (p + "Debug_Name%d" % i, "string", 0, "ro", name),
                (p + "Debug_Type%d" % i, "string", 0, "ro", kind),
                (p + "Debug_Path%d" % i, "string", 0, "ro", "Debug_" + name),
            ]
        for name, kind in DEBUG_MODULES:
            m = p + "Debug_" + name
            out += [
                (m + "_OperationMode", "uint32", 2, "rw", "0"),
                (m + "_DebugFile", "string", 0, "rw", ""),
                (m + "_Insert", "uint32", 1, "rw", "0"),
                (m + "_Inject_WritePixel", "uint64", 57, "rw", "0"),
                (m + "_Inject_WriteFlag", "uint32", 1, "rw", "0"),
                (m + "_Inject_ReadyForInjection", "uint32", 1, "ro", "1"),
            ]
            if kind == "InjectMonitor":
                out += [
                    (m + "_XPosition", "uint32", 16, "ro", "0"),
                    (m + "_YPosition", "uint32", 16, "ro", "0"),
                    (m + "_PixelValue", "uint32", 16, "ro", "0"),
                ]
        formats = FORMATS[colour]
        out += [
            (p + "OutputFormat_FG_FORMAT_NoOfInputs", "string", 0, "ro", str(len(formats))),
            (p + "OutputFormat_FG_FORMAT_MaxBits", "string", 0, "ro", "16"),
        ]
        for i, word in enumerate(formats):
            out += [
                (p + "OutputFormat_FG_FORMAT_Input%d" % i, "string", 0, "ro", word),
                (p + "OutputFormat_FG_FORMAT_InputFlag%d" % i, "string", 0, "ro", "1"),
                (p + "OutputFormat_Convert%d_VirtualTrash_EnableTrash_Value" % i, "uint32", 1, "rw", "0"),
            ]
    for c in range(CHANNELS):
        out += [
            ("Device1_Process0_BoardStatus_PoCXPCurrentPort_%d" % c, "double", 64, "ro", "250.0"),
            ("Device1_Process0_BoardStatus_PoCXPVoltagePort_%d" % c, "double", 64, "ro", "24.0"),
            ("Device1_Process0_BoardStatus_PoCXPStatePort_%d" % c, "uint32", 32, "ro", "1"),
        ]
    return out


def registers(cameras):
    out = [
        ("Device1_Process0_BoardStatus_Version", 256, 32, "ro"),
        ("Device1_Process0_Buffer_0_DRAM_BaseAddress", 260, 32, "rw"),
        ("Device1_Process0_BoardStatus_TimeStamp", 264, 48, "rw"),
    ]
    if cameras > 1:
        out.append(("Device1_Process1_Buffer_0_DRAM_BaseAddress", 512, 32, "rw"))
    out.append(("Device1_Process%d_Trigger_SoftwareTriggerPulse" % cameras, 768, 1, "wo"))
    return out


def input_events(block):
    """The edge events of the eight inputs and four front inputs of the
    trigger's input block; only input 0 publishes its own."""
    out = []
    for pin in range(8):
        kind = 1 if pin == 0 else 0
        out.append((block + "InputEvents_InputEvents_Pin%d" % pin, kind))
        out.append((block + "InputEvents_InputEvents_NotPin%d" % pin, kind))
    for pin in range(4):
        out.append((block + "InputEvents_InputFrontEvents_FrontPin%d" % pin, 0))
        out.append((block + "InputEvents_InputFrontEvents_FrontNotPin%d" % pin, 0))
    return out


def events(cameras):
    trigger = "Device1_Process%d_Trigger_" % cameras
    out = []
    for k in range(cameras):
        out.append(("Device1_Process%d_Overflow_Overflow" % k, 1))
    for k in range(cameras):
        out.append((trigger + "Monitoring_FVALEvents_Cam%d_FrameStart" % k, 0))
        out.append((trigger + "Monitoring_FVALEvents_Cam%d_FrameEnd" % k, 0))
    out += input_events(trigger + "TriggerInput_")
    for k in range(cameras):
        group = "MonitoringEvents_1_" if k >= 2 else "MonitoringEvents_"
        out.append((trigger + "Monitoring_%sCam%dOverride" % (group, k), 0))
        out.append((trigger + "Monitoring_MonitoringEvents_Cam%dMissingFrame" % k, 0))
        out.append((trigger + "Monitoring_%sCam%dHysteresisOn" % (group, k), 0))
        out.append((trigger + "Monitoring_%sCam%dHysteresisOff" % (group, k), 0))
        out.append((trigger + "Monitoring_%sCam%dOutputEvent" % (group, k), 0))
    return out


def design_path(applet):
    return os.path.join("applets", "designs", applet + ".design")


def design_list(applet):
    """The design parameters the applet binds at start-up, in lookup order."""
    with open(os.path.join("tests", "data", "design_lists", applet + ".txt")) as f:
        return [l.strip() for l in f if l.strip() and not l.startswith("#")]


def write_design(applet, tool, head, params, register_rows, event_rows):
    lines = ["# Design description of the %s applet (written by tools/%s)." % (applet, tool)]
    lines += head + [""]
    lines += [("param %s %s %d %s %s" % p).rstrip() for p in params]
    lines += [""] + ["register %s %d %d %s" % r for r in register_rows]
    lines += [""] + ["event %d %s %d" % (i, n, kind) for i, (n, kind) in enumerate(event_rows)]
    with open(design_path(applet), "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    for applet, (cameras, colour, lut_entries) in APPLETS.items():
        with open(design_path(applet)) as f:
            head = [l.rstrip("\n") for l in f if re.match(r"(design|design-uid|bitstream-uid) ", l)]
        uid = next(l.split()[1] for l in head if l.startswith("design-uid "))
        params = [list_param(n, uid, lut_entries) for n in design_list(applet)]
        params += moment_of_use_params(cameras, colour)
        write_design(applet, "make_area_designs.py", head, params, registers(cameras), events(cameras))


if __name__ == "__main__":
    main()
