/*
 * Defines the script frame's default constructor and destructor; nothing more.
 */
#include "shell/CChildFrame.h"

CChildFrame::CChildFrame() = default;
CChildFrame::~CChildFrame() = default;
