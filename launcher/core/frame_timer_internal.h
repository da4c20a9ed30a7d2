// What the portable frame timer asks of its platform: the default counter source and the
// per-timer resources (timer resolution, waitable timer).
#ifndef OSTRAVEL_FRAME_TIMER_INTERNAL_H
#define OSTRAVEL_FRAME_TIMER_INTERNAL_H

#include "frame_timer.h"

// The platform's counter source.
extern const frame_timer_source_t frame_timer_platform_source;

// Takes what a timer holds on the platform; stores its waitable timer in timer->timer.
void frame_timer_platform_open(frame_timer_t* timer);

// Gives back what frame_timer_platform_open took.
void frame_timer_platform_close(frame_timer_t* timer);

#endif
