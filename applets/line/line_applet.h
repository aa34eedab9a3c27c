#ifndef TEVO_LINE_APPLET_H
#define TEVO_LINE_APPLET_H

#include "applet_base.h"
#include "line_outputs.h"

namespace tevo {

// The applet class of the six line-scan plug-ins. What differs between
// them comes from the descriptor: camera count, binding tables, constants.
class LineApplet : public AppletBase {
public:
    explicit LineApplet(const AppletDescriptor& applet);
    ~LineApplet() noexcept(false) override;

    bool loadConfig(Fg_ConfigFileParser& parser) override;
    void saveConfig(Fg_ConfigFileParser& parser) override;
    void completeStartUp(int flags) override;

    // The image path's tables and simulator start state of every camera.
    void executeInitRoutines();

    // What each board-wide selector was last given successfully, through
    // whichever camera process; every process reads these.
    line::BoardSelections& boardSignalSelections() { return boardSignalSelections_; }

private:
    line::BoardSelections boardSignalSelections_;
};

}  // namespace tevo

#endif
