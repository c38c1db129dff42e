#include "Analyse/BloodType/bloodscoringfunctions.h"

#include "Analyse/BloodType/bloodlog.h"
