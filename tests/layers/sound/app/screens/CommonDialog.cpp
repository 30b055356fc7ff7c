#include "app/sound/AudioModel.h"
#include "app/ui/DelegateRef.h"
