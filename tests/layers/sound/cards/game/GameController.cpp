#include "cards/model/Card.h"
#include "cards/table/CardStack.h"
#include "app/screens/CommonDialog.h"
