#pragma once
// The parts of the program that are not built yet (some secondary windows)
// stand in with the same routines and log what they were asked under this category, so that the
// start-up can be followed (QT_LOGGING_RULES="tessarin.standin.debug=true"). The category goes
// with the last stand-in.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcStandIn)
