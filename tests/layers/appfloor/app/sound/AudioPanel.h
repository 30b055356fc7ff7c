#include "app/ui/TemplateParts.h"
#include "app/screens/DelegateRef.h"
