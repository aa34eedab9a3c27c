#ifndef TEVO_DESIGNS_LINE_ENUM_TABLES_H
#define TEVO_DESIGNS_LINE_ENUM_TABLES_H

#include "tevo/applet_descriptor.h"

// The enumeration tables that only the line-scan applets have: line and
// image trigger, shaft encoder, polarities, and the signals that outputs,
// analyzers and custom signal events select. The tables both families
// share are in enum_tables.h. Row i is enumeration entry i.
namespace tevo::designs {

// Line and image trigger
extern const EnumTable LineTriggerModes;
extern const EnumTable ImageTriggerModesWithMultiBuffer;
extern const EnumTable TriggerInSource8Plus4Software;

// Polarities: the same two texts, the values exchanged
extern const EnumTable LowOnZero;
extern const EnumTable HighOnZero;

// Shaft encoder
extern const EnumTable ShaftEncoderMode;
extern const EnumTable ShaftEncoderLeadSource;

// Signals of the cameras there are, then the inputs
extern const EnumTable SignalMappingLine_4Cam;
extern const EnumTable SignalMappingLine_2Cam;
extern const EnumTable SignalMappingLine_1Cam;
extern const EnumTable SignalMappingAnalyzer_4Cam;
extern const EnumTable SignalMappingAnalyzer_2Cam;
extern const EnumTable SignalMappingAnalyzer_1Cam;

}  // namespace tevo::designs

#endif
