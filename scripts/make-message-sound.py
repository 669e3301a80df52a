#!/usr/bin/env python3
# Makes data/Sounds/Message.wav, the short chime a notification plays: two
# soft notes, A5 then E6, each fading out, half a second in all (22050 Hz,
# 16-bit, mono). Run it from anywhere; it writes beside the data it belongs to.
import math
import os
import struct
import wave

RATE = 22050
NOTES = [(880.0, 0.0, 0.30), (1318.5, 0.12, 0.38)]  # frequency, start, length (s)
LENGTH = 0.5

frames = []
for i in range(int(RATE * LENGTH)):
    t = i / RATE
    v = 0.0
    for freq, start, dur in NOTES:
        if start <= t < start + dur:
            u = t - start
            envelope = min(1.0, u / 0.005) * math.exp(-u * 9.0)
            v += 0.35 * envelope * (math.sin(2 * math.pi * freq * u) +
                                    0.2 * math.sin(4 * math.pi * freq * u))
    frames.append(struct.pack('<h', int(max(-1.0, min(1.0, v)) * 32767)))

out = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data', 'Sounds',
                   'Message.wav')
os.makedirs(os.path.dirname(out), exist_ok=True)
with wave.open(out, 'wb') as w:
    w.setnchannels(1)
    w.setsampwidth(2)
    w.setframerate(RATE)
    w.writeframes(b''.join(frames))
