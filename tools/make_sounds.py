#!/usr/bin/env python3
"""Writes the game's sounds as Ogg Vorbis files (mono, 44100 Hz), the format
SDL_mixer plays in both builds (the browser's through its stb_vorbis decoder).

    python3 tools/make_sounds.py [CONTENT_DIR]     (default: content/ next to tools/)

Everything is synthesised here from sine partials, glides and filtered noise
with soft envelopes, so the sounds are short, clean and free of clicks: each
effect starts from silence and ends faded to zero. The music is one loop of
8 bars at 120 beats a minute (exactly 16 s, 32 beats) whose notes all fade
out by the loop point, so it starts and ends in silence and loops without a
step.

Each sound is made as 16-bit PCM and encoded by Debian's `oggenc`
(vorbis-tools, in scripts/setup.sh --dev) at quality 4, with a fixed stream
serial number, so the output is the same on every run. Otherwise only the
standard library is used (math, random, struct, wave).
"""

import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 44100
QUALITY = "4"  # oggenc's scale; about 90 kbit/s for these mono sounds
# Silence before each effect: Vorbis smears a sharp attack up to one short
# block (256 samples) earlier, which without it would start the file on a
# click.
LEAD = 441  # 10 ms
TAU = 2 * math.pi


class Track:
    """A buffer of float samples. With `loop`, writes past the end wrap to the start."""

    def __init__(self, seconds, loop=False):
        self.n = int(round(seconds * RATE))
        self.data = [0.0] * self.n
        self.loop = loop

    def add(self, index, value):
        if self.loop:
            self.data[index % self.n] += value
        elif 0 <= index < self.n:
            self.data[index] += value


def envelope(t, length, attack, tau, release):
    """Attack ramp, exponential decay with time constant `tau` (None: none), and a
    release ramp to zero over the last `release` seconds of `length`."""
    if t < 0 or t >= length:
        return 0.0
    a = min(1.0, t / attack) if attack > 0 else 1.0
    d = math.exp(-t / tau) if tau else 1.0
    r = min(1.0, (length - t) / release) if release > 0 else 1.0
    # Smooth ramps (half cosine) instead of straight lines.
    a = 0.5 - 0.5 * math.cos(math.pi * a)
    r = 0.5 - 0.5 * math.cos(math.pi * r)
    return a * d * r


def tone(track, start, length, freq, amp, partials=((1, 1.0, 1.0),), attack=0.005, tau=None,
         release=0.03, glide_to=None, vibrato=(0.0, 0.0)):
    """Adds a note. `partials` holds (frequency ratio, amplitude, decay factor): a
    partial with decay factor k fades k times faster than the note. `glide_to`
    slides the pitch exponentially to that frequency over the note."""
    first = int(round(start * RATE))
    count = int(round(length * RATE))
    phases = [0.0] * len(partials)
    vib_rate, vib_depth = vibrato
    for k in range(count):
        t = k / RATE
        f = freq
        if glide_to:
            f = freq * (glide_to / freq) ** (t / length)
        if vib_depth:
            f *= 1 + vib_depth * math.sin(TAU * vib_rate * t)
        env = envelope(t, length, attack, tau, release)
        s = 0.0
        for i, (ratio, pamp, decay) in enumerate(partials):
            phases[i] += TAU * f * ratio / RATE
            pe = env if decay == 1.0 else env * (math.exp(-t / tau) ** (decay - 1) if tau else 1.0)
            s += pamp * pe * math.sin(phases[i])
        track.add(first + k, amp * s)


def noise(track, start, length, amp, seed, lowpass=0.5, highpass=0.0, attack=0.002, tau=None,
          release=0.02):
    """Adds filtered white noise: one-pole low-pass (coefficient 0..1, smaller is
    darker), then an optional one-pole high-pass."""
    rng = random.Random(seed)
    first = int(round(start * RATE))
    count = int(round(length * RATE))
    low = 0.0
    prev_low = 0.0
    high = 0.0
    for k in range(count):
        t = k / RATE
        x = rng.uniform(-1.0, 1.0)
        low += lowpass * (x - low)
        if highpass > 0:
            high = highpass * (high + low - prev_low)
            prev_low = low
            y = high
        else:
            y = low
        track.add(first + k, amp * envelope(t, length, attack, tau, release) * y)


def midi(note):
    return 440.0 * 2 ** ((note - 69) / 12)


def normalise(track, peak):
    top = max(abs(v) for v in track.data) or 1.0
    scale = peak / top
    track.data = [v * scale for v in track.data]


def write_wav(path, track):
    frames = bytearray()
    for v in track.data:
        frames += struct.pack("<h", int(round(max(-1.0, min(1.0, v)) * 32767)))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


def write_ogg(path, track, serial):
    """Encodes the track to Ogg Vorbis through a temporary WAV file."""
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "sound.wav")
        write_wav(wav, track)
        subprocess.run(["oggenc", "--quiet", "--quality", QUALITY, "--serial", str(serial),
                        "--output", path, wav], check=True)


# Timbres: (ratio, amplitude, decay factor).
BELL = ((1, 1.0, 1.0), (2, 0.35, 1.8), (3, 0.12, 2.6), (4.2, 0.06, 4.0))
MARIMBA = ((1, 1.0, 1.0), (4, 0.22, 5.0), (10, 0.04, 9.0))
EPIANO = ((1, 1.0, 1.0), (2, 0.28, 2.0), (3, 0.08, 3.0))
SOFT = ((1, 1.0, 1.0), (2, 0.18, 1.5))
WARM = ((1, 1.0, 1.0), (2, 0.45, 1.4), (3, 0.22, 1.8), (4, 0.1, 2.2))
METAL = ((1, 1.0, 1.0), (2.41, 0.6, 1.5), (3.93, 0.35, 2.2), (5.4, 0.2, 3.0))

# ----------------------------------------------------------------------------
# Effects.


def click():
    t = Track(0.05)
    tone(t, 0, 0.05, 1750, 0.6, ((1, 1.0, 1.0), (1.52, 0.4, 1.6)), attack=0.0008, tau=0.009,
         release=0.01)
    noise(t, 0, 0.012, 0.15, seed=1, lowpass=0.6, highpass=0.7, attack=0.0005, release=0.006)
    return t, 0.55


def collect():
    t = Track(0.5)
    tone(t, 0.0, 0.2, midi(83), 0.55, BELL, attack=0.002, tau=0.09, release=0.05)
    tone(t, 0.07, 0.43, midi(88), 0.7, BELL, attack=0.002, tau=0.14, release=0.1)
    return t, 0.7


def contract_spawn():
    t = Track(0.22)
    tone(t, 0.0, 0.16, 420, 0.6, SOFT, attack=0.004, tau=0.06, release=0.05, glide_to=900)
    tone(t, 0.06, 0.16, midi(91), 0.12, BELL, attack=0.003, tau=0.05, release=0.05)
    return t, 0.45


def contract_disappear():
    t = Track(0.38)
    tone(t, 0.0, 0.3, 700, 0.55, SOFT, attack=0.004, tau=0.12, release=0.08, glide_to=220)
    noise(t, 0.0, 0.36, 0.35, seed=2, lowpass=0.08, attack=0.01, tau=0.1, release=0.1)
    return t, 0.5


def hit():
    t = Track(0.26)
    tone(t, 0.0, 0.26, 150, 0.9, SOFT, attack=0.002, tau=0.07, release=0.06, glide_to=55)
    noise(t, 0.0, 0.03, 0.3, seed=3, lowpass=0.15, attack=0.001, release=0.015)
    return t, 0.75


def player_spiked():
    t = Track(0.62)
    tone(t, 0.0, 0.35, 620, 0.5, METAL, attack=0.001, tau=0.08, release=0.06)
    tone(t, 0.08, 0.5, 520, 0.45, WARM, attack=0.01, tau=0.25, release=0.12, glide_to=300,
         vibrato=(7, 0.01))
    return t, 0.6


def player_fall():
    t = Track(1.0)
    tone(t, 0.0, 0.95, 880, 0.6, SOFT, attack=0.01, tau=0.55, release=0.25, glide_to=110,
         vibrato=(9, 0.015))
    noise(t, 0.05, 0.9, 0.08, seed=4, lowpass=0.05, attack=0.2, tau=0.5, release=0.3)
    return t, 0.6


def debt_increase():
    t = Track(0.55)
    tone(t, 0.0, 0.24, midi(57), 0.6, MARIMBA, attack=0.003, tau=0.12, release=0.06)
    tone(t, 0.16, 0.39, midi(53), 0.7, MARIMBA, attack=0.003, tau=0.16, release=0.1)
    tone(t, 0.16, 0.39, midi(41), 0.25, SOFT, attack=0.01, tau=0.18, release=0.1)
    return t, 0.55


def win_level():
    t = Track(1.3)
    for k, note in enumerate((72, 76, 79)):
        tone(t, k * 0.1, 0.3, midi(note), 0.5, BELL, attack=0.003, tau=0.12, release=0.06)
    for note, amp in ((84, 0.55), (79, 0.35), (76, 0.3), (72, 0.3)):
        tone(t, 0.3, 1.0, midi(note), amp, BELL, attack=0.004, tau=0.35, release=0.3)
    tone(t, 0.3, 1.0, midi(48), 0.3, SOFT, attack=0.01, tau=0.4, release=0.3)
    return t, 0.7


def lose_level():
    t = Track(1.3)
    for k, note in enumerate((64, 63, 62)):
        tone(t, k * 0.24, 0.26, midi(note), 0.5, WARM, attack=0.012, tau=0.3, release=0.08)
    tone(t, 0.72, 0.58, midi(61), 0.5, WARM, attack=0.012, tau=0.45, release=0.25,
         vibrato=(5.5, 0.012))
    return t, 0.55


# ----------------------------------------------------------------------------
# Music: | C | Am | F | G | C | Am | Dm | G7 |, 120 beats a minute.

BEAT = 0.5
BAR = 4 * BEAT
CHORDS = [
    (48, (60, 64, 67)),  # C
    (45, (57, 60, 64)),  # Am
    (41, (57, 60, 65)),  # F
    (43, (59, 62, 67)),  # G
    (48, (60, 64, 67)),  # C
    (45, (57, 60, 64)),  # Am
    (38, (57, 62, 65)),  # Dm
    (43, (59, 62, 65)),  # G7
]
# (bar, beat, note, beats)
MELODY = [
    (0, 0, 76, 1), (0, 1, 79, 1), (0, 2, 81, 0.5), (0, 2.5, 79, 0.5), (0, 3, 76, 1),
    (1, 0, 72, 2), (1, 2, 76, 1), (1, 3, 74, 1),
    (2, 0, 72, 1), (2, 1, 69, 1), (2, 2, 72, 1), (2, 3, 77, 1),
    (3, 0, 74, 2), (3, 2, 67, 1), (3, 3, 71, 1),
    (4, 0, 76, 1), (4, 1, 79, 1), (4, 2, 84, 1), (4, 3, 79, 1),
    (5, 0, 81, 2), (5, 2, 79, 0.5), (5, 2.5, 76, 0.5), (5, 3, 72, 1),
    (6, 0, 74, 1), (6, 1, 77, 1), (6, 2, 81, 1), (6, 3, 77, 1),
    (7, 0, 79, 1), (7, 1, 77, 1), (7, 2, 74, 1.5),
]


def music():
    total = len(CHORDS) * BAR
    t = Track(total, loop=True)

    def fit(start, length):
        # Notes end by the loop point, so the loop both starts and ends in silence;
        # the circular mix keeps any rounding remainder continuous across the seam.
        return min(length, total - start)

    for bar, (bass, chord) in enumerate(CHORDS):
        start = bar * BAR
        # Bass on beats 1 and 3.
        for beat in (0, 2):
            at = start + beat * BEAT
            tone(t, at, fit(at, 0.95), midi(bass), 0.32, SOFT, attack=0.01, tau=0.5,
                 release=0.15)
        # Arpeggio in eighths.
        pattern = (chord[0], chord[1], chord[2], chord[1] + 12, chord[2], chord[1], chord[0] + 12,
                   chord[2])
        for k, note in enumerate(pattern):
            at = start + k * BEAT / 2
            tone(t, at, fit(at, 0.6), midi(note), 0.11, EPIANO, attack=0.006, tau=0.28,
                 release=0.15)
        # Soft kick on 1 and 3, shaker on the off-beats.
        for beat in (0, 2):
            tone(t, start + beat * BEAT, 0.2, 95, 0.35, SOFT, attack=0.002, tau=0.06,
                 release=0.05, glide_to=48)
        for k in range(4):
            noise(t, start + (k + 0.5) * BEAT, 0.06, 0.05, seed=100 + bar * 4 + k,
                  lowpass=0.9, highpass=0.6, attack=0.004, tau=0.02, release=0.02)
    for bar, beat, note, beats in MELODY:
        at = bar * BAR + beat * BEAT
        tone(t, at, fit(at, beats * BEAT + 0.35), midi(note), 0.2, MARIMBA,
             attack=0.004, tau=0.4, release=0.2)
    return t, 0.6


SOUNDS = [
    ("bgm.ogg", music),
    ("Click.ogg", click),
    ("Collect.ogg", collect),
    ("ContractSpawn.ogg", contract_spawn),
    ("ContractDisappear.ogg", contract_disappear),
    ("Hit.ogg", hit),
    ("PlayerSpiked.ogg", player_spiked),
    ("PlayerFall.ogg", player_fall),
    ("DebtIncrease.ogg", debt_increase),
    ("WinLevel.ogg", win_level),
    ("LoseLevel.ogg", lose_level),
]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "content")
    if not shutil.which("oggenc"):
        sys.exit("make_sounds: oggenc not found (scripts/setup.sh --dev installs vorbis-tools)")
    out_dir = os.path.join(content, "Sounds")
    os.makedirs(out_dir, exist_ok=True)
    for serial, (name, make) in enumerate(SOUNDS, start=1):
        track, peak = make()
        normalise(track, peak)
        if not track.loop:
            track.data = [0.0] * LEAD + track.data
            track.n += LEAD
        target = os.path.join(out_dir, name)
        write_ogg(target, track, serial)
        print(f"{os.path.relpath(target)}: {track.n / RATE:.2f} s")


if __name__ == "__main__":
    main()
