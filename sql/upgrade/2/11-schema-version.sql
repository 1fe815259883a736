/*
  Version 2: the database records its schema version (SCHEMA_VERSION) and the
  upgrade steps done on it (SCHEMA_STEPS).

  This step makes the table the steps are recorded in, so it cannot be
  recorded in its own transaction: the upgrade records it in the next one.
  Should the upgrade stop in between, it runs this step again: both tables
  are still empty then, and RECREATE makes them anew.
*/

RECREATE TABLE SCHEMA_VERSION (
  IDNUM INTEGER NOT NULL,
  VERSION INTEGER NOT NULL,
  PROGRAM_VERSION VARCHAR(20),
  IDUSER VARCHAR(50),
  DATE_M DATE,
  CONSTRAINT PK_SCHEMA_VERSION PRIMARY KEY (IDNUM),
  CONSTRAINT CHK_SCHEMA_VERSION_ONE_ROW CHECK (IDNUM = 1)
);

RECREATE TABLE SCHEMA_STEPS (
  VERSION INTEGER NOT NULL,
  STEP VARCHAR(100) NOT NULL,
  PART INTEGER NOT NULL,
  IDUSER VARCHAR(50),
  DATE_M DATE,
  CONSTRAINT PK_SCHEMA_STEPS PRIMARY KEY (VERSION, STEP, PART)
);
