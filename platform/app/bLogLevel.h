// The levels of a logged message.
#pragma once

enum LogLevel { eLogInformation = 0, eLogWarning = 1, eLogError = 2 };
