#ifndef TEVO_DESIGNS_ENUM_TABLES_H
#define TEVO_DESIGNS_ENUM_TABLES_H

#include "tevo/applet_descriptor.h"

// The enumeration tables of the area applets: the value sets of their
// enumeration parameters and the symbolic names that Info resolves. Row i
// is enumeration entry i, so the row order matters.
namespace tevo::designs {

// General
extern const EnumTable YesNo;
extern const EnumTable OnOff;
extern const EnumTable Apply;

// Image path
extern const EnumTable cxp_pixel_format_bayer8_10_12_14;
extern const EnumTable cxp_pixel_format_rgb8_10_12_14_16;
extern const EnumTable cxp_pixel_format_mono8_10_12_14_16;
extern const EnumTable CXPTriggerPacketMode;
extern const EnumTable VantagPointsAll;
extern const EnumTable FormatColor24_30_36_42_48;
extern const EnumTable FormatGray8_10_12_14_16;
extern const EnumTable AlignmentModesBothWithCustom;
extern const EnumTable LookupTableImplementations;
extern const EnumTable GrkLutTypes;

// Camera simulator
extern const EnumTable CameraSimulatorSource;
extern const EnumTable CameraSimulatorPattern;
extern const EnumTable CameraSimulatorMode;
extern const EnumTable CameraSimulatorTriggerMode;

// Debug
extern const EnumTable EnumWriteFlag;

// Trigger
extern const EnumTable AreaTriggerModes;
extern const EnumTable AreaTriggerModesPlusSync;
extern const EnumTable TriggerStates;
extern const EnumTable TriggerInSource8Plus4;
extern const EnumTable TriggerPolarity;
extern const EnumTable BusyFlag;
extern const EnumTable TriggerOutStatsSources_Gen4;

// Output signals of the four-camera design, one table per camera process
// (the same rows in each).
extern const EnumTable SignalMappingEx_4Port_Process0;
extern const EnumTable SignalMappingEx_4Port_Process1;
extern const EnumTable SignalMappingEx_4Port_Process2;
extern const EnumTable SignalMappingEx_4Port_Process3;

// Output signals of the two- and one-camera designs.
extern const EnumTable SignalMappingEx_2Port_Process0;
extern const EnumTable SignalMappingEx_2Port_Process1;
extern const EnumTable SignalMappingEx_1Port_Process0;

}  // namespace tevo::designs

#endif
