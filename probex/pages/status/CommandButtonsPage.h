#pragma once

#include "TPage.h"

#include <cstdint>
#include <vector>

class TFerox;

// A page of buttons that each send the register one command; the result shows in the
// main window's status panel.
class CommandButtonsPage : public TPage {
  Q_OBJECT

 public:
  struct Command {
    QString objectName;
    QString caption;
    QString method;                  // the button's hint
    std::int32_t (TFerox::*call)();  // the driver method the button calls
    QString note = {};               // a remark beside the button; none when empty
  };

 protected:
  CommandButtonsPage(const QString& objectName, const QString& caption,
                     const std::vector<Command>& commands, QWidget* parent);
};
