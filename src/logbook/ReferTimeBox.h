#pragma once

class QLineEdit;

// What a reference time box does when it loses the focus: a time typed in any of the accepted
// forms is written back as "HH:MM" (see NormalizeReferTime); a text that is no time empties the
// box and the "Invalid Refer Time" box explains the forms; an empty box is left alone.
void NormalizeReferTimeBox(QLineEdit* box);
