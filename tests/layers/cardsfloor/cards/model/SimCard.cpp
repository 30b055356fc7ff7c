#include "cards/model/Card.h"
#include "cards/table/PlayingCard.h"
