#!/usr/bin/python3
"""Writes the interface sounds into content/audio/ as 16-bit mono WAV at 48 kHz, the mixer's rate.

Every sound here is synthesised from code, so it can be changed by editing the numbers below and running
the script again: tools/make_sounds.py (Python's standard library only; every run writes the same bytes).
"""
import math
import os
import struct
import wave

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "audio")
RATE = 48000


def click():
    """A short, soft tick: two high partials that die away in a few milliseconds, with a fade-in of half a
    millisecond so that it does not pop."""
    length = int(0.045 * RATE)
    samples = []
    for i in range(length):
        t = i / RATE
        attack = min(1.0, t / 0.0005)
        body = math.sin(2 * math.pi * 1900 * t) * math.exp(-t / 0.006)
        knock = 0.6 * math.sin(2 * math.pi * 820 * t) * math.exp(-t / 0.012)
        samples.append(0.42 * attack * (body + knock))
    return samples


def menu_loop():
    """A quiet four-second arpeggio over a low drone that loops without a seam: every partial fits a whole
    number of cycles into the loop, and each note's tail wraps round to the loop's start."""
    seconds = 4
    length = seconds * RATE
    samples = [0.0] * length

    def whole_cycles(frequency):
        return round(frequency * seconds) / seconds

    for frequency, level in ((110.0, 0.035), (164.81, 0.02)):
        f = whole_cycles(frequency)
        swell = 2 * math.pi / seconds  # one slow breath a loop
        for i in range(length):
            t = i / RATE
            samples[i] += level * (0.75 + 0.25 * math.sin(swell * t)) * math.sin(2 * math.pi * f * t)

    notes = (220.0, 261.63, 329.63, 392.0, 329.63, 261.63, 246.94, 293.66)
    step = length // len(notes)
    tail = int(1.6 * RATE)
    for index, frequency in enumerate(notes):
        f = whole_cycles(frequency)
        start = index * step
        for j in range(tail):
            t = j / RATE
            envelope = min(1.0, t / 0.02) * math.exp(-t / 0.45)
            tone = math.sin(2 * math.pi * f * t) + 0.25 * math.sin(2 * math.pi * 2 * f * t)
            samples[(start + j) % length] += 0.06 * envelope * tone
    return samples


def save(name, samples):
    peak = max(abs(s) for s in samples)
    if peak > 1:
        raise ValueError(f"{name} clips: its peak is {peak:.2f}")
    with wave.open(os.path.join(OUT, name + ".wav"), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", round(s * 32767)) for s in samples))


def main():
    os.makedirs(OUT, exist_ok=True)
    save("click", click())
    save("menu_loop", menu_loop())


if __name__ == "__main__":
    main()
