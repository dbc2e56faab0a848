// LKCallFailureText: a call to the server that failed, told in the user's
// words. Every window and editor that shows such a failure goes through
// here, so the raw protocol text is never the message, only its detail.
#pragma once

#include <QString>

class EAPICallFailed;
class ELoginFailed;

// What happened and what to do, by the kind of failure, with the technical
// detail in a paragraph after it. doing: what the command was about, as
// "Could not refresh the lists." (none: the message starts with the cause).
QString CallFailureText(const EAPICallFailed& error, const QString& doing = QString());
// The same for a login that failed.
QString LoginFailureText(const ELoginFailed& error);
