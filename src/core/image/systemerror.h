// The system's own words for why a call failed.
#pragma once

#include <QString>

// The text of an errno value as the C library gives it, in the user's language where it has one.
QString systemErrorText(int errorNumber);
