"""The five car models, by car number."""
from models.bus import MODEL as BUS
from models.hatchback import MODEL as HATCHBACK
from models.jeep import MODEL as JEEP
from models.minivan import MODEL as MINIVAN
from models.sports import MODEL as SPORTS

MODELS = {m.number: m for m in (HATCHBACK, MINIVAN, JEEP, BUS, SPORTS)}
