#pragma once
// One value of a form body or query, as the sites read it: the CP932 bytes of the text, with every
// byte that would break or change the request written as %XX (blank, "&", "=", "+", "%", "#",
// control bytes, and both bytes of every two-byte character, whose second byte may be "\" or "|").
// The site's form reader turns them back into the very bytes the operator typed. Letters, digits
// and the other plain marks ("/", ".", ",", "-", ...) stay as they are.

#include <QString>

namespace qolt {

// Plain ASCII text, ready to be put after a key and "=".
QString formValue(const QString &text);

} // namespace qolt
