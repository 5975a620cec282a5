/*
 * A hidden holder of one long text, edited elsewhere.
 */
#include "LongTextField.h"

LongTextField::LongTextField(QWidget* parent)
    : QWidget(parent)
{
    hide();
}
