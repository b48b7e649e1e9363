#include "app/StandIn.h"

// Off unless asked for, like any debug output.
Q_LOGGING_CATEGORY(lcStandIn, "tessarin.standin", QtWarningMsg)
