// The menu picker and its menu-definition strings.
#pragma once

#include "lists/form_menu.h"
#include "lists/menu_definition.h"
#include "lists/menu_layout.h"
